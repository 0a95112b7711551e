#include "writers/entity_formatter.h"

namespace vectrail {

TEntityCounts& TEntityCounts::operator+=(const TEntityCounts& other) {
  Polylines += other.Polylines;
  LwPolylines += other.LwPolylines;
  Lines += other.Lines;
  Arcs += other.Arcs;
  Circles += other.Circles;
  Ellipses += other.Ellipses;
  Splines += other.Splines;
  Points += other.Points;
  return *this;
}

TEntityCounts CountEntities(const TPolylines& polylines) {
  TEntityCounts counts;
  const struct {
    const char* Kind;
    std::int32_t TEntityCounts::*Count;
  } kinds[] = {
      {kKindPolyline, &TEntityCounts::Polylines},
      {kKindLwPolyline, &TEntityCounts::LwPolylines},
      {kKindLine, &TEntityCounts::Lines},
      {kKindArc, &TEntityCounts::Arcs},
      {kKindCircle, &TEntityCounts::Circles},
      {kKindEllipse, &TEntityCounts::Ellipses},
      {kKindSpline, &TEntityCounts::Splines},
      {kKindPoint, &TEntityCounts::Points},
  };
  for (const TPolyline& polyline : polylines) {
    for (const auto& kind : kinds) {
      if (polyline.Kind == kind.Kind) {
        ++(counts.*kind.Count);
        break;
      }
    }
  }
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
