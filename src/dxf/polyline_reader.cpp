// POLYLINE and its VERTEX entities up to SEQEND.
#include <string>
#include <string_view>

#include "dxf/line_readers.h"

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

bool IsEntity(const TGroupSource& groups, std::string_view name) {
  return groups.IsEntityStart() && groups.Group().Value == name;
}

}  // namespace

TEntityEnd ReadPolylineGroups(TGroupSource& groups, TCommonGroups& common, bool readBulges,
                              TPreviousPoint& previous, TPolylineGroups& polyline) {
  common.Clear();
  std::int32_t flags = 0;
  double elevation = 0.0;
  TExtrusionGroups extrusion;
  do {
    if (!groups.Next()) return TEntityEnd::Failed;
    const std::int32_t code = groups.Group().Code;
    if (common.Take(groups)) continue;
    if (code == kFlagsCode)
      flags = groups.Integer();
    else if (code == kZCode)
      elevation = groups.Coordinate();
    else
      extrusion.Take(groups.Group());
  } while (!groups.IsEntityStart());
  TLineWork& work = polyline.Work;
  // Meshes are surfaces, not line work.
  polyline.IsMesh = (flags & (kPolygonMeshFlag | kPolyfaceMeshFlag)) != 0 && flags >= 0;
  work.Closed = IsClosedFlag(flags);
  // A 3D POLYLINE's vertices are world coordinates.
  const bool is3d = flags >= 0 && (flags & kThreeDimensionalFlag) != 0;
  if (is3d) elevation = 0.0;
  if (!is3d) work.Extrusion = extrusion.Value;

  while (IsEntity(groups, kVertex)) {
    // A vertex without group 30 lies at the elevation.
    TVertex vertex{previous.X, previous.Y, elevation};
    std::int32_t vertexFlags = 0;
    double bulge = 0.0;
    // The vertex's first coordinate, or the VERTEX itself when it has none.
    std::int32_t line = groups.Line();
    bool haveCoordinate = false;
    do {
      if (!groups.Next()) return TEntityEnd::Failed;
      switch (groups.Group().Code) {
        case kFirstXCode: vertex.X = groups.Coordinate(); break;
        case kFirstYCode: vertex.Y = groups.Coordinate(); break;
        case kZCode: vertex.Z = groups.Coordinate(); break;
        case kFlagsCode: vertexFlags = groups.Integer(); continue;
        case kBulgeCode:
          if (readBulges) bulge = groups.Coordinate();
          continue;
        default: continue;
      }
      if (!haveCoordinate) line = groups.Line();
      haveCoordinate = true;
    } while (!groups.IsEntityStart());
    // A face record's 10 and 20 are no position.
    if ((vertexFlags & kFaceRecordFlag) != 0 && (vertexFlags & kMeshVertexFlag) == 0) continue;
    previous = {vertex.X, vertex.Y};
    // A mesh's vertices are read only for the point they leave behind.
    if (polyline.IsMesh) continue;
    work.Add(vertex, line);
    if (readBulges) work.Bulges.push_back(bulge);
  }
  // Without its SEQEND the POLYLINE ends at the next entity.
  return IsEntity(groups, kSequenceEnd) ? TEntityEnd::Finished : TEntityEnd::AtNextEntity;
}

}  // namespace vectrail::extraction
