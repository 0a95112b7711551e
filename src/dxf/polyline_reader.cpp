// POLYLINE and its VERTEX entities up to SEQEND; polygon and polyface
// meshes are counted, not read.
#include <string>
#include <vector>

#include "dxf/extraction.h"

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

}  // namespace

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

}  // namespace vectrail::extraction
