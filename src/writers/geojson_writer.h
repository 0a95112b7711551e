// The GeoJSON file (RFC 7946) for web maps and GIS: a FeatureCollection, a
// Feature per entity with a LineString (a Point for a POINT) in longitude
// and latitude, its name, layer, kind and colour as properties; UTF-8.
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

struct TGeoJsonOptions {
  // Each position with its vertex's Z as third number, in the drawing's units.
  bool Heights = false;
};

class TGeoJsonFormatter final : public TEntityFormatter {
 public:
  explicit TGeoJsonFormatter(TGeoJsonOptions options = {}) : options_(options) {}

  void Header(TTextWriter& output) override;
  void Footer(TTextWriter& output) override;
  void Begin(TTextWriter& output, TEntityPlace place, const TPolylineView& entity) override;
  void Vertices(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                std::size_t first, std::span<const TCoordinate> positions) override;
  void End(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
           const TCoordinate& start) override;

 private:
  void Position(TTextWriter& output, bool following, const TCoordinate& wgs, double height);

  TGeoJsonOptions options_;
  std::string name_;
  std::string line_;  // reused for every line, so its capacity is kept
};

// Appends `text` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace vectrail
