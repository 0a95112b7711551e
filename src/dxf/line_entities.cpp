// POLYLINE, LWPOLYLINE, LINE and POINT.
#include <algorithm>
#include <string>

#include "dxf/extraction.h"
#include "dxf/geometry/bulge.h"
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

void TExtraction::ApplyBulges(TPolyline& entry, const std::vector<double>& bulges,
                              const TExtrusionGroups& extrusion) {
  const std::vector<TVertex>& given = entry.Vertices;
  const std::size_t count = given.size();
  if (bulges.size() != count ||
      std::all_of(bulges.begin(), bulges.end(), [](double b) { return b == 0.0; }))
    return;
  const auto point = [&](std::size_t i) {
    return TVector3{given[i].X, given[i].Y, given[i].Z};
  };
  const double tolerance = ToleranceNear(OcsToWcs(extrusion.Value, point(0)));
  const std::vector<std::int32_t>& givenLines = entry.Lines;
  std::vector<TVector3> points{point(0)};
  // A point on a bulged segment is located at the segment's start vertex.
  std::vector<std::int32_t> lines{givenLines.front()};
  // A closed polyline's last bulge belongs to the segment back to the start,
  // whose end point the writers repeat.
  const std::size_t segments = entry.Closed ? count : count - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::size_t next = (i + 1) % count;
    if (bulges[i] == 0.0 ||
        !AppendBulgeSegment(point(i), point(next), bulges[i], tolerance, points))
      points.push_back(point(next));
    if (next == 0) points.pop_back();
    lines.resize(points.size(), givenLines[i]);
    if (next != 0) lines.back() = givenLines[next];
  }
  entry.Vertices.clear();
  for (const TVector3& p : points) entry.Vertices.push_back({p.X, p.Y, p.Z});
  entry.Lines = std::move(lines);
}

void TExtraction::ToWorld(TPolyline* entry, const TExtrusionGroups& extrusion,
                          const std::vector<double>& bulges) {
  if (entry == nullptr || entry->Vertices.empty()) return;
  if (options_.Curves) ApplyBulges(*entry, bulges, extrusion);
  // The default extrusion leaves every coordinate as it is; an unusable one
  // (zero, not finite) is taken for the default.
  if (extrusion.IsDefault() || !OcsOf(extrusion.Value)) return;
  for (TVertex& v : entry->Vertices) {
    const TVector3 world = OcsToWcs(extrusion.Value, {v.X, v.Y, v.Z});
    v = {world.X, world.Y, world.Z};
  }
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
    ++notConverted_.Meshes;
  else
    entry = Take(kKindPolyline, IsClosedFlag(flags));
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
    std::int32_t line = LineNumber();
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
      if (!haveCoordinate) line = LineNumber();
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
  TPolyline* const entry = Take(kKindLwPolyline, closed);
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
    const std::int32_t line = LineNumber();
    if (!Next()) return TEntityEnd::Failed;
    if (Group().Code != kFirstYCode) {
      host_.ShowStatus("Line " + std::to_string(LineNumber()) +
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
      case kFirstXCode: start.TakeX(Coordinate(), LineNumber()); break;
      case kFirstYCode: start.TakeY(Coordinate()); break;
      case kZCode: start.TakeZ(Coordinate()); break;
      case kSecondXCode: end.TakeX(Coordinate(), LineNumber()); break;
      case kSecondYCode: end.TakeY(Coordinate()); break;
      case kSecondZCode: end.TakeZ(Coordinate()); break;
      default: break;
    }
  }
  // A LINE is taken only with both of its points.
  if (start.IsComplete() && end.IsComplete()) {
    x_ = end.Value.X;
    y_ = end.Value.Y;
    TPolyline* const entry = Take(kKindLine, false);
    if (entry != nullptr) {
      entry->Vertices.reserve(2);
      entry->Lines.reserve(2);
    }
    AddVertex(entry, start.Value, start.Line);
    AddVertex(entry, end.Value, end.Line);
    Finish(entry);
  }
  return endOfInput ? TEntityEnd::Failed : TEntityEnd::AtNextEntity;
}

// A POINT's location is in world coordinates whatever its extrusion.
TEntityEnd TExtraction::ReadPoint() {
  TLinePoint point;
  const TEntityEnd end = ScanEntity([&](std::int32_t code) {
    if (code == kFirstXCode)
      point.TakeX(Coordinate(), LineNumber());
    else if (code == kFirstYCode)
      point.TakeY(Coordinate());
    else if (code == kZCode)
      point.TakeZ(Coordinate());
  });
  if (end == TEntityEnd::Failed || !point.IsComplete()) return end;
  TPolyline* const entry = Take(kKindPoint, false);
  AddVertex(entry, point.Value, point.Line);
  Finish(entry);
  return end;
}

}  // namespace vectrail::extraction
