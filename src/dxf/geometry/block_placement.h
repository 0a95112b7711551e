// Where the entities of a block land when an INSERT or MINSERT places it.
#pragma once

#include <vector>

#include "dxf/geometry/affine.h"

namespace vectrail {

struct TInsert {
  TVector3 InsertionPoint;            // in the OCS of Extrusion (group 10)
  TVector3 Scale{1.0, 1.0, 1.0};      // groups 41 42 43; negative ones mirror
  double RotationDegrees = 0.0;       // group 50, about the extrusion
  TVector3 Extrusion{0.0, 0.0, 1.0};  // groups 210 220 230
  TVector3 BasePoint;                 // the block's base point (BLOCK group 10)
  int ColumnCount = 1;                // MINSERT groups 70 71 44 45
  int RowCount = 1;
  double ColumnSpacing = 0.0;
  double RowSpacing = 0.0;
};

// A MINSERT grid beyond this many places is taken for a damaged entity.
inline constexpr long kMaxInsertPlaces = 1'000'000;

// Block coordinates to world coordinates for the copy in `column` and `row`:
// less the base point, scaled, rotated, moved to the insertion point plus
// the grid offset (column spacing along X and row spacing along Y, both
// turned by the rotation, not scaled), then from the OCS to the world.
// For a nested block compose: outer placement * inner placement.
TAffine PlacementOf(const TInsert& insert, int column = 0, int row = 0);

// Every copy's placement, row by row; where a spacing is 0 only the first
// copy along it (ezdxf's multi_insert places no two at the same offset).
// Empty for non-finite values, a zero or non-finite extrusion, a count
// below 1 or more than kMaxInsertPlaces copies.
std::vector<TAffine> PlacementsOf(const TInsert& insert);

}  // namespace vectrail
