// The KML 2.2 file for Google Earth: a Document named after the drawing, a
// Folder for each layer, a Placemark per entity with a LineString (a Point
// for a POINT), in the entity's colour; UTF-8.
#pragma once

#include <cstddef>
#include <memory>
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

// Each run of entities of one layer starts with its Folder line; the
// ordered stage (TKmlFolders) gathers every layer's runs into one Folder,
// the layers in the order first met, the entities of each in the drawing's
// order. Colour indexes share the Styles the Document declares; a true
// colour has its own Style in its Placemark.
class TKmlFormatter final : public TEntityFormatter {
 public:
  explicit TKmlFormatter(std::string_view inputPath, TKmlOptions options = {});

  void Header(TTextWriter& output) override;
  void Footer(TTextWriter& output) override;
  void Begin(TTextWriter& output, TEntityPlace place, const TPolylineView& entity) override;
  void Vertices(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                std::size_t first, std::span<const TCoordinate> positions) override;
  void End(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
           const TCoordinate& start) override;
  // The layers after the first wait in the side file.
  bool Defers() const override { return true; }
  std::unique_ptr<TOrderedStage> MakeOrderedStage() const override;

 private:
  void Tuple(TTextWriter& output, const TCoordinate& wgs, double height);

  std::string fileName_;
  TKmlOptions options_;
  std::string line_;  // reused for every line, so its capacity is kept
};

// "ff0000ff" for red: KML's aabbggrr, opaque.
void AppendKmlColour(std::string& out, std::uint32_t rgb);

}  // namespace vectrail
