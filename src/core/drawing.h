// The drawing model that passes from the DXF reader to the writers: the
// line entities of the drawing with their vertices, as the drawing gives them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vectrail {

struct TVertex {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
};

struct TPolyline {
  std::string Kind;  // one of the kinds below
  bool Closed = false;
  std::string Layer;  // UTF-8
  std::vector<TVertex> Vertices;
  std::vector<std::int32_t> Lines{};  // where each vertex's coordinates begin in the drawing
};

inline constexpr const char* kKindPolyline = "P";
inline constexpr const char* kKindLwPolyline = "LW";
inline constexpr const char* kKindLine = "L";
// Curves as points on the curve, and a POINT as its one vertex.
inline constexpr const char* kKindArc = "A";
inline constexpr const char* kKindCircle = "C";
inline constexpr const char* kKindEllipse = "E";
inline constexpr const char* kKindSpline = "S";
inline constexpr const char* kKindPoint = "PT";

// An entity as the writers read it, owning nothing: the reader may still
// move the entity about in its list while its text is formatted, since the
// vertices stay where they are.
struct TPolylineView {
  bool Closed = false;
  std::string_view Layer;
  std::span<const TVertex> Vertices;
  std::string_view Kind;
  std::span<const std::int32_t> Lines;
};

inline TPolylineView ViewOf(const TPolyline& polyline) {
  return {polyline.Closed, polyline.Layer, polyline.Vertices, polyline.Kind, polyline.Lines};
}

// The ordered list of entities of one drawing; replacing it releases the
// previous one with everything it owns.
using TPolylines = std::vector<TPolyline>;

}  // namespace vectrail
