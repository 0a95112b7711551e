// POLYLINE, LWPOLYLINE, LINE and POINT: read, then handed over in world
// coordinates, bulged segments as arcs within the tolerance.
#include <string>
#include <utility>

#include "dxf/extraction.h"
#include "dxf/flatten_and_place.h"
#include "dxf/geometry/ocs.h"
#include "dxf/line_readers.h"

namespace vectrail::extraction {

void TExtraction::TakeLineWork(TEntityKind kind, TLineWork& work) {
  TPolyline* const entry = Take(kind, work.Closed);
  if (entry == nullptr) return;
  entry->Vertices = std::move(work.Vertices);
  entry->Lines = std::move(work.Lines);
  if (!entry->Vertices.empty()) {
    // Bulges are read only with curves, and a LINE or POINT has none.
    if (!work.Bulges.empty()) {
      const TVertex& first = entry->Vertices.front();
      FlattenBulges(*entry, work.Bulges,
                    ToleranceNear(OcsToWcs(work.Extrusion, {first.X, first.Y, first.Z})));
    }
    OcsToWorld(*entry, work.Extrusion);
  }
  Finish(entry);
}

TEntityEnd TExtraction::ReadPolyline() {
  TPolylineGroups read;
  const TEntityEnd end =
      ReadPolylineGroups(Source(), common_, options_.Curves, previous_, read);
  if (end == TEntityEnd::Failed) return end;
  if (read.IsMesh)
    ++notConverted_[TEntityKind::Mesh];
  else
    TakeLineWork(TEntityKind::Polyline, read.Work);
  return end;
}

TEntityEnd TExtraction::ReadLwPolyline() {
  TLwPolylineGroups read;
  const TEntityEnd end =
      ReadLwPolylineGroups(Source(), common_, options_.Curves, previous_, read);
  if (read.MissingYLine != 0) {
    host_.ShowStatus("Line " + std::to_string(read.MissingYLine) +
                     " Error in LWPOLYLINE. GC 20 expected.");
    failure_ = Fail(TExtractOutcome::LwPolylineError);
  }
  if (read.Whole) TakeLineWork(TEntityKind::LwPolyline, read.Work);
  return end;
}

// A LINE is taken only with both of its points, and else said to be left
// out; one that the input ends in is taken all the same.
TEntityEnd TExtraction::ReadLine() {
  TLineWork read;
  const TEntityEnd end = ReadLineGroups(Source(), common_, previous_, read);
  if (read.Vertices.empty()) return LeaveOut(TEntityKind::LineWithoutCoordinates, end);
  TakeLineWork(TEntityKind::Line, read);
  return end;
}

TEntityEnd TExtraction::ReadPoint() {
  TLineWork read;
  const TEntityEnd end = ReadPointGroups(Source(), common_, read);
  if (end == TEntityEnd::Failed) return end;
  if (read.Vertices.empty()) return LeaveOut(TEntityKind::PointWithoutPosition, end);
  TakeLineWork(TEntityKind::Point, read);
  return end;
}

}  // namespace vectrail::extraction
