#include "writers/entity_formatter.h"

namespace vectrail {

void CountEntity(const std::string& kind, TEntityCounts& counts) {
  if (kind == kKindPolyline) {
    ++counts.Polylines;
  } else if (kind == kKindLwPolyline) {
    ++counts.LwPolylines;
  } else if (kind == kKindLine) {
    ++counts.Lines;
  }
}

void WriteEntities(TTextWriter& output, const TPolylines& polylines,
                   TEntityFormatter& formatter, TEntityCounts& counts) {
  counts = {};
  formatter.Header(output);
  TEntityPlace place;
  for (const TPolyline& polyline : polylines) {
    CountEntity(polyline.Kind, counts);
    formatter.Entity(output, place, ViewOf(polyline));
    ++place.Index;
    place.VerticesBefore += polyline.Vertices.size();
  }
  formatter.Footer(output);
}

}  // namespace vectrail
