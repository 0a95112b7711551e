#include "writers/entity_formatter.h"

namespace vectrail {

TEntityCounts CountEntities(const TPolylines& polylines) {
  TEntityCounts counts;
  for (const TPolyline& polyline : polylines) {
    if (polyline.Kind == kKindPolyline) {
      ++counts.Polylines;
    } else if (polyline.Kind == kKindLwPolyline) {
      ++counts.LwPolylines;
    } else if (polyline.Kind == kKindLine) {
      ++counts.Lines;
    }
  }
  return counts;
}

void WriteEntities(TTextWriter& output, const TPolylines& polylines,
                   TEntityFormatter& formatter, std::int32_t& polylineCount,
                   std::int32_t& lwPolylineCount, std::int32_t& lineCount) {
  formatter.Header(output);
  TEntityPlace place;
  for (const TPolyline& polyline : polylines) {
    formatter.Entity(output, place, ViewOf(polyline));
    ++place.Index;
    place.VerticesBefore += polyline.Vertices.size();
  }
  formatter.Footer(output);
  const TEntityCounts counts = CountEntities(polylines);
  polylineCount = counts.Polylines;
  lwPolylineCount = counts.LwPolylines;
  lineCount = counts.Lines;
}

}  // namespace vectrail
