// LWPOLYLINE: its vertices, bulges and extrusion in one entity.
#include <algorithm>
#include <string>
#include <vector>

#include "dxf/extraction.h"

namespace vectrail::extraction {

namespace {

// An LWPOLYLINE's vertex count is reserved ahead only up to this many, so
// that a damaged count cannot claim memory the entity never fills.
constexpr std::int32_t kLargestReservation = 1 << 16;

}  // namespace

TEntityEnd TExtraction::ReadLwPolyline() {
  layer_.clear();
  bool closed = false;
  std::int32_t vertexCount = 0;
  double elevation = 0.0;
  TExtrusionGroups extrusion;
  for (;;) {
    if (!Next()) return TEntityEnd::Failed;
    if (Group().Code == kFirstXCode || IsEntityStart()) break;
    if (Group().Code == kLayerCode)
      layer_ = Group().Value;
    else if (Group().Code == kFlagsCode)
      closed = IsClosedFlag(Integer());
    else if (Group().Code == kVertexCountCode)
      vertexCount = Integer();
    else if (Group().Code == kElevationCode)
      elevation = Coordinate();
    else
      extrusion.Take(Group());
  }
  TPolyline* const entry = Take(TEntityKind::LwPolyline, closed);
  if (entry != nullptr && vertexCount > 0) {
    const auto reserved = static_cast<std::size_t>(std::min(vertexCount, kLargestReservation));
    entry->Vertices.reserve(reserved);
    entry->Lines.reserve(reserved);
  }
  std::vector<double> bulges;
  for (std::int32_t i = 1; i <= vertexCount; ++i) {
    // The group read after the previous vertex is usually this one's group 10.
    while (Group().Code != kFirstXCode) {
      if (IsEntityStart()) return ReadLwPolylineTail(entry, bulges, extrusion);
      if (Group().Code == kBulgeCode && !bulges.empty()) bulges.back() = Coordinate();
      if (!Next()) return TEntityEnd::Failed;
    }
    x_ = Coordinate();
    const std::int32_t line = Line();
    if (!Next()) return TEntityEnd::Failed;
    if (Group().Code != kFirstYCode) {
      host_.ShowStatus("Line " + std::to_string(Line()) +
                       " Error in LWPOLYLINE. GC 20 expected.");
      failure_ = Fail(TExtractOutcome::LwPolylineError);
      return TEntityEnd::Failed;
    }
    if (entry != nullptr) {
      y_ = Coordinate();
      AddVertex(entry, {x_, y_, elevation}, line);
      if (options_.Curves) bulges.push_back(0.0);
    }
    if (i < vertexCount && !Next()) return TEntityEnd::Failed;
  }
  return ReadLwPolylineTail(entry, bulges, extrusion);
}

// The groups after the last vertex: its bulge and the extrusion.
TEntityEnd TExtraction::ReadLwPolylineTail(TPolyline* entry, std::vector<double>& bulges,
                                           TExtrusionGroups& extrusion) {
  bool endOfInput = false;
  while (!IsEntityStart()) {
    if (!Next()) {
      endOfInput = true;
      break;
    }
    if (Group().Code == kBulgeCode && !bulges.empty())
      bulges.back() = Coordinate();
    else
      extrusion.Take(Group());
  }
  ToWorld(entry, extrusion, bulges);
  // As ever, an LWPOLYLINE read whole is handed over even when the input
  // ends right after it.
  Finish(entry);
  return endOfInput ? TEntityEnd::Failed : TEntityEnd::AtNextEntity;
}

}  // namespace vectrail::extraction
