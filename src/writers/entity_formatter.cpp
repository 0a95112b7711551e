#include "writers/entity_formatter.h"

namespace vectrail {

TEntityCounts CountEntities(const TPolylines& polylines) {
  TEntityCounts counts;
  for (const TPolyline& polyline : polylines) ++counts[polyline.Kind];
  return counts;
}

void WriteEntities(TTextWriter& output, const TPolylines& polylines,
                   TEntityFormatter& formatter, std::int32_t& polylineCount,
                   std::int32_t& lwPolylineCount, std::int32_t& lineCount) {
  formatter.Header(output);
  TTextWriter deferred;
  const bool defers = formatter.Defers();
  TEntityPlace place;
  for (const TPolyline& polyline : polylines) {
    const TPolylineView entity = ViewOf(polyline);
    formatter.Entity(defers && formatter.Deferred(entity) ? deferred : output, place, entity);
    ++place.Index;
    place.VerticesBefore += polyline.Vertices.size();
  }
  output.Write(deferred.Bytes());
  formatter.Footer(output);
  const TEntityCounts counts = CountEntities(polylines);
  polylineCount = counts.Polylines;
  lwPolylineCount = counts.LwPolylines;
  lineCount = counts.Lines;
}

}  // namespace vectrail
