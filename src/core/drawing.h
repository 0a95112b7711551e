// The drawing model that passes from the DXF reader to the writers: the
// line entities of the drawing with their vertices, as the drawing gives them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/entity_kind.h"

namespace vectrail {

struct TVertex {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
};

// A survey point's attributes name it by the first one's value; a TEXT or
// MTEXT has one attribute without a tag, its plain text.
struct TPolyline {
  TEntityKind Kind = TEntityKind::Polyline;
  bool Closed = false;
  std::string Layer;  // UTF-8
  std::vector<TVertex> Vertices;
  std::vector<std::int32_t> Lines{};  // where each vertex's coordinates begin in the drawing
  // As the drawing shows it: AutoCAD's colour index, by layer and by block
  // resolved; a true colour 0xRRGGBB, -1 for none, wins over it.
  std::int16_t Colour = 7;
  std::int32_t TrueColour = -1;
  std::vector<std::pair<std::string, std::string>> Attributes{};  // survey point: TAG, value
};

// Whether the entity is written as points of their own rather than a line.
constexpr bool IsPointKind(TEntityKind kind) noexcept {
  return kind == TEntityKind::Point || kind == TEntityKind::SurveyPoint ||
         kind == TEntityKind::Text || kind == TEntityKind::MText;
}

// An entity as the writers read it, owning nothing: the reader may still
// move the entity about in its list while its text is formatted, since the
// vertices stay where they are.
struct TPolylineView {
  bool Closed = false;
  std::string_view Layer;
  std::span<const TVertex> Vertices;
  TEntityKind Kind = TEntityKind::Polyline;
  std::span<const std::int32_t> Lines;
  std::int16_t Colour = 7;
  std::int32_t TrueColour = -1;
  std::span<const std::pair<std::string, std::string>> Attributes{};
};

inline TPolylineView ViewOf(const TPolyline& polyline) {
  return {polyline.Closed, polyline.Layer,  polyline.Vertices,   polyline.Kind,
          polyline.Lines,  polyline.Colour, polyline.TrueColour, polyline.Attributes};
}

// The ordered list of entities of one drawing; replacing it releases the
// previous one with everything it owns.
using TPolylines = std::vector<TPolyline>;

}  // namespace vectrail
