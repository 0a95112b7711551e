// POLYLINE, LWPOLYLINE, LINE and POINT.
#include <algorithm>
#include <string>

#include "dxf/extraction.h"
#include "dxf/flatten_and_place.h"
#include "dxf/geometry/ocs.h"
#include "dxf/number_parsing.h"

namespace vectrail::extraction {

namespace {

constexpr std::string_view kVertex = "VERTEX";
constexpr std::string_view kSequenceEnd = "SEQEND";

// POLYLINE flags (group 70).
constexpr std::int32_t kThreeDimensionalFlag = 8;
constexpr std::int32_t kPolygonMeshFlag = 16;
constexpr std::int32_t kPolyfaceMeshFlag = 64;
// VERTEX flags: a polyface mesh's vertex has both, its face record only
// the first.
constexpr std::int32_t kFaceRecordFlag = 128;
constexpr std::int32_t kMeshVertexFlag = 64;

// An LWPOLYLINE's vertex count is reserved ahead only up to this many, so
// that a damaged count cannot claim memory the entity never fills.
constexpr std::int32_t kLargestReservation = 1 << 16;

// Group 70 of a POLYLINE or LWPOLYLINE: the closed flag is its lowest bit.
bool IsClosedFlag(std::int32_t flags) { return flags >= 0 && flags % 2 == 1; }

// One point of a LINE or POINT as its groups come: the first of each
// coordinate counts; the point is located at the value line of its X.
struct TLinePoint {
  TVertex Value;
  std::int32_t Line = 0;
  bool HaveX = false;
  bool HaveY = false;
  bool HaveZ = false;

  void TakeX(double x, std::int32_t line) {
    if (HaveX) return;
    Value.X = x;
    Line = line;
    HaveX = true;
  }
  void TakeY(double y) {
    if (HaveY) return;
    Value.Y = y;
    HaveY = true;
  }
  void TakeZ(double z) {
    if (HaveZ) return;
    Value.Z = z;
    HaveZ = true;
  }
  bool IsComplete() const noexcept { return HaveX && HaveY; }
};

}  // namespace

void TExtraction::ToWorld(TPolyline* entry, const TExtrusionGroups& extrusion,
                          const std::vector<double>& bulges) {
  if (entry == nullptr || entry->Vertices.empty()) return;
  if (options_.Curves) {
    const TVertex& first = entry->Vertices.front();
    FlattenBulges(*entry, bulges,
                  ToleranceNear(OcsToWcs(extrusion.Value, {first.X, first.Y, first.Z})));
  }
  OcsToWorld(*entry, extrusion.Value);
}

TEntityEnd TExtraction::ReadPolyline() {
  layer_.clear();
  std::int32_t flags = 0;
  double elevation = 0.0;
  TExtrusionGroups extrusion;
  do {
    if (!Next()) return TEntityEnd::Failed;
    if (Group().Code == kLayerCode)
      layer_ = Group().Value;
    else if (Group().Code == kFlagsCode)
      flags = Integer();
    else if (Group().Code == kZCode)
      elevation = Coordinate();
    else
      extrusion.Take(Group());
  } while (!IsEntityStart());
  TPolyline* entry = nullptr;
  // Meshes are surfaces, not line work.
  if ((flags & (kPolygonMeshFlag | kPolyfaceMeshFlag)) != 0 && flags >= 0)
    ++notConverted_[TEntityKind::Mesh];
  else
    entry = Take(TEntityKind::Polyline, IsClosedFlag(flags));
  const bool is3d = flags >= 0 && (flags & kThreeDimensionalFlag) != 0;
  // A 3D POLYLINE's vertices are world coordinates.
  if (is3d) extrusion = {};
  return ReadPolylineVertices(entry, extrusion, is3d ? 0.0 : elevation);
}

TEntityEnd TExtraction::ReadPolylineVertices(TPolyline* entry,
                                             const TExtrusionGroups& extrusion,
                                             double elevation) {
  std::vector<double> bulges;
  while (IsEntity(kVertex)) {
    // A vertex without group 30 lies at the elevation.
    TVertex vertex{x_, y_, elevation};
    std::int32_t flags = 0;
    double bulge = 0.0;
    // The vertex's first coordinate, or the VERTEX itself when it has none.
    std::int32_t line = Line();
    bool haveCoordinate = false;
    do {
      if (!Next()) return TEntityEnd::Failed;
      switch (Group().Code) {
        case kFirstXCode: vertex.X = Coordinate(); break;
        case kFirstYCode: vertex.Y = Coordinate(); break;
        case kZCode: vertex.Z = Coordinate(); break;
        case kFlagsCode: flags = Integer(); continue;
        case kBulgeCode:
          if (options_.Curves) bulge = Coordinate();
          continue;
        default: continue;
      }
      if (!haveCoordinate) line = Line();
      haveCoordinate = true;
    } while (!IsEntityStart());
    // A face record's 10 and 20 are no position.
    if ((flags & kFaceRecordFlag) != 0 && (flags & kMeshVertexFlag) == 0) continue;
    x_ = vertex.X;
    y_ = vertex.Y;
    AddVertex(entry, vertex, line);
    if (options_.Curves) bulges.push_back(bulge);
  }
  ToWorld(entry, extrusion, bulges);
  Finish(entry);
  // Without its SEQEND the POLYLINE ends at the next entity.
  return IsEntity(kSequenceEnd) ? TEntityEnd::Finished : TEntityEnd::AtNextEntity;
}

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

// Nothing in the format fixes the order of an entity's groups, and AutoCAD
// 2.x wrote a LINE's as 10, 11, 20, 21: a LINE reads every group up to the
// next one with code 0 and takes the first of each of its coordinates.
TEntityEnd TExtraction::ReadLine() {
  layer_.clear();
  TLinePoint start;
  TLinePoint end;
  bool endOfInput = false;
  for (;;) {
    if (!Next()) {
      endOfInput = true;
      break;
    }
    if (IsEntityStart()) break;
    switch (Group().Code) {
      case kLayerCode: layer_ = Group().Value; break;
      case kFirstXCode: start.TakeX(Coordinate(), Line()); break;
      case kFirstYCode: start.TakeY(Coordinate()); break;
      case kZCode: start.TakeZ(Coordinate()); break;
      case kSecondXCode: end.TakeX(Coordinate(), Line()); break;
      case kSecondYCode: end.TakeY(Coordinate()); break;
      case kSecondZCode: end.TakeZ(Coordinate()); break;
      default: break;
    }
  }
  // A LINE is taken only with both of its points, and else said to be left
  // out.
  if (start.IsComplete() && end.IsComplete()) {
    x_ = end.Value.X;
    y_ = end.Value.Y;
    TPolyline* const entry = Take(TEntityKind::Line, false);
    if (entry != nullptr) {
      entry->Vertices.reserve(2);
      entry->Lines.reserve(2);
    }
    AddVertex(entry, start.Value, start.Line);
    AddVertex(entry, end.Value, end.Line);
    Finish(entry);
  } else if (!endOfInput) {
    ++notConverted_[TEntityKind::LineWithoutCoordinates];
  }
  return endOfInput ? TEntityEnd::Failed : TEntityEnd::AtNextEntity;
}

// A POINT's location is in world coordinates whatever its extrusion.
TEntityEnd TExtraction::ReadPoint() {
  TLinePoint point;
  const TEntityEnd end = ScanEntity(*this, layer_, [&](std::int32_t code) {
    if (code == kFirstXCode)
      point.TakeX(Coordinate(), Line());
    else if (code == kFirstYCode)
      point.TakeY(Coordinate());
    else if (code == kZCode)
      point.TakeZ(Coordinate());
  });
  if (end == TEntityEnd::Failed || !point.IsComplete()) return end;
  TPolyline* const entry = Take(TEntityKind::Point, false);
  AddVertex(entry, point.Value, point.Line);
  Finish(entry);
  return end;
}

}  // namespace vectrail::extraction
