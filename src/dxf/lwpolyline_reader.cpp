// LWPOLYLINE: its vertices, bulges and extrusion in one entity.
#include <algorithm>
#include <string>

#include "dxf/line_readers.h"

namespace vectrail::extraction {

namespace {

// An LWPOLYLINE's vertex count is reserved ahead only up to this many, so
// that a damaged count cannot claim memory the entity never fills.
constexpr std::int32_t kLargestReservation = 1 << 16;

// The groups after the last vertex: its bulge and the extrusion.
TEntityEnd ReadTail(TGroupSource& groups, TLwPolylineGroups& lwPolyline,
                    TExtrusionGroups& extrusion) {
  TLineWork& work = lwPolyline.Work;
  bool endOfInput = false;
  while (!groups.IsEntityStart()) {
    if (!groups.Next()) {
      endOfInput = true;
      break;
    }
    if (groups.Group().Code == kBulgeCode && !work.Bulges.empty())
      work.Bulges.back() = groups.Coordinate();
    else
      extrusion.Take(groups.Group());
  }
  work.Extrusion = extrusion.Value;
  // As ever, an LWPOLYLINE read whole is handed over even when the input
  // ends right after it.
  lwPolyline.Whole = true;
  return endOfInput ? TEntityEnd::Failed : TEntityEnd::AtNextEntity;
}

}  // namespace

TEntityEnd ReadLwPolylineGroups(TGroupSource& groups, TCommonGroups& common, bool readBulges,
                                TPreviousPoint& previous, TLwPolylineGroups& lwPolyline) {
  common.Clear();
  TLineWork& work = lwPolyline.Work;
  std::int32_t vertexCount = 0;
  double elevation = 0.0;
  TExtrusionGroups extrusion;
  for (;;) {
    if (!groups.Next()) return TEntityEnd::Failed;
    const std::int32_t code = groups.Group().Code;
    if (code == kFirstXCode || groups.IsEntityStart()) break;
    if (common.Take(groups)) continue;
    if (code == kFlagsCode)
      work.Closed = IsClosedFlag(groups.Integer());
    else if (code == kVertexCountCode)
      vertexCount = groups.Integer();
    else if (code == kElevationCode)
      elevation = groups.Coordinate();
    else
      extrusion.Take(groups.Group());
  }
  if (vertexCount > 0) {
    const auto reserved = static_cast<std::size_t>(std::min(vertexCount, kLargestReservation));
    work.Vertices.reserve(reserved);
    work.Lines.reserve(reserved);
  }
  for (std::int32_t i = 1; i <= vertexCount; ++i) {
    // The group read after the previous vertex is usually this one's group 10.
    while (groups.Group().Code != kFirstXCode) {
      if (groups.IsEntityStart()) return ReadTail(groups, lwPolyline, extrusion);
      if (groups.Group().Code == kBulgeCode && !work.Bulges.empty())
        work.Bulges.back() = groups.Coordinate();
      if (!groups.Next()) return TEntityEnd::Failed;
    }
    previous.X = groups.Coordinate();
    const std::int32_t line = groups.Line();
    if (!groups.Next()) return TEntityEnd::Failed;
    if (groups.Group().Code != kFirstYCode) {
      lwPolyline.MissingYLine = groups.Line();
      return TEntityEnd::Failed;
    }
    previous.Y = groups.Coordinate();
    work.Add({previous.X, previous.Y, elevation}, line);
    if (readBulges) work.Bulges.push_back(0.0);
    if (i < vertexCount && !groups.Next()) return TEntityEnd::Failed;
  }
  return ReadTail(groups, lwPolyline, extrusion);
}

}  // namespace vectrail::extraction
