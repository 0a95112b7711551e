// The KML 2.2 file for Google Earth: a Document named after the drawing, a
// Folder for each run of entities of one layer, a Placemark per entity with
// a LineString (a Point for a POINT), in the entity's colour; UTF-8.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "geodesy/coordinate.h"
#include "writers/entity_formatter.h"

namespace vectrail {

struct TKmlOptions {
  // Each coordinate with its vertex's Z as height, altitudeMode absolute.
  bool Heights = false;
};

// Entities of one layer go into one Folder as long as they follow each
// other: a Folder for every layer whatever the order would need the whole
// drawing at hand. Colour indexes share the Styles the Document declares;
// a true colour has its own Style in its Placemark.
class TKmlFormatter final : public TEntityFormatter {
 public:
  explicit TKmlFormatter(std::string_view inputPath, TKmlOptions options = {});

  void Header(TTextWriter& output) override;
  void Footer(TTextWriter& output) override;
  void Closing(TTextWriter& output, std::size_t entities) override;
  void Begin(TTextWriter& output, TEntityPlace place, const TPolylineView& entity) override;
  void Vertices(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                std::size_t first, std::span<const TCoordinate> positions) override;
  void End(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
           const TCoordinate& start) override;

 private:
  void Tuple(TTextWriter& output, const TCoordinate& wgs, double height);

  std::string fileName_;
  TKmlOptions options_;
  std::string line_;  // reused for every line, so its capacity is kept
};

// "ff0000ff" for red: KML's aabbggrr, opaque.
void AppendKmlColour(std::string& out, std::uint32_t rgb);

}  // namespace vectrail
