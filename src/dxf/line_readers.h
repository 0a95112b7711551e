// The readers of POLYLINE (with its VERTEXes), LWPOLYLINE, LINE and POINT:
// each reads its entity's groups into the line work it stands for, and no
// further. Each ends at the next entity, or Failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "dxf/geometry/vector3.h"
#include "dxf/group_source.h"

namespace vectrail::extraction {

inline constexpr std::int32_t kElevationCode = 38;
inline constexpr std::int32_t kBulgeCode = 42;
inline constexpr std::int32_t kFlagsCode = 70;
inline constexpr std::int32_t kVertexCountCode = 90;

// Group 70 of a POLYLINE or LWPOLYLINE: the closed flag is its lowest bit.
inline bool IsClosedFlag(std::int32_t flags) { return flags >= 0 && flags % 2 == 1; }

// Kept from entity to entity: a VERTEX without group 10 or 20 repeats the
// coordinate read before it (of a LINE: its end point, once taken).
struct TPreviousPoint {
  double X = 0.0;
  double Y = 0.0;
};

// Vertices in the OCS of Extrusion, at the entity's elevation where they
// give no Z, each with the line where its coordinates begin.
struct TLineWork {
  std::vector<TVertex> Vertices;
  std::vector<std::int32_t> Lines;
  std::vector<double> Bulges;  // one per vertex when bulges are read, else none
  TVector3 Extrusion = TExtrusionGroups::kDefaultExtrusion;
  bool Closed = false;

  void Add(const TVertex& vertex, std::int32_t line) {
    Vertices.push_back(vertex);
    Lines.push_back(line);
  }
};

// Polygon and polyface meshes are read as well, to be left out.
struct TPolylineGroups {
  TLineWork Work;
  bool IsMesh = false;
};
TEntityEnd ReadPolylineGroups(TGroupSource& groups, TCommonGroups& common, bool readBulges,
                              TPreviousPoint& previous, TPolylineGroups& polyline);

// Whole: the last vertex was read, and the groups after it up to the next
// entity or the end of the input. MissingYLine: the line of the group where
// a vertex's group 20 was due (then Failed).
struct TLwPolylineGroups {
  TLineWork Work;
  bool Whole = false;
  std::int32_t MissingYLine = 0;
};
TEntityEnd ReadLwPolylineGroups(TGroupSource& groups, TCommonGroups& common, bool readBulges,
                                TPreviousPoint& previous, TLwPolylineGroups& lwPolyline);

// Both points, or none when one lacks its X or Y; read up to the end of the
// input too.
TEntityEnd ReadLineGroups(TGroupSource& groups, TCommonGroups& common, TPreviousPoint& previous,
                          TLineWork& line);

// The one point in world coordinates, or none without its X or Y.
TEntityEnd ReadPointGroups(TGroupSource& groups, TCommonGroups& common, TLineWork& point);

}  // namespace vectrail::extraction
