// The readers of ARC, CIRCLE, ELLIPSE, SPLINE and INSERT: each reads its
// entity's groups into the value it stands for, and no further. Where a
// curve is located: at its first group 10 (or 11), or else at the entity's
// own line. Each ends at the next entity, or Failed.
#pragma once

#include <cstdint>
#include <string>

#include "dxf/geometry/arc_flattening.h"
#include "dxf/geometry/block_placement.h"
#include "dxf/geometry/curve_result.h"
#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/nurbs.h"
#include "dxf/group_source.h"

namespace vectrail::extraction {

struct TArcGroups {
  TArc Arc;
  std::int32_t Line = 0;
  bool HasCentre = false;  // groups 10 and 20 were read
};
TEntityEnd ReadArcGroups(TGroupSource& groups, TCommonGroups& common, TArcGroups& arc);

struct TEllipseGroups {
  TEllipse Ellipse;
  std::int32_t Line = 0;
  bool HasCentre = false;  // groups 10 and 20 were read
};
TEntityEnd ReadEllipseGroups(TGroupSource& groups, TCommonGroups& common,
                             TEllipseGroups& ellipse);

// The control points with knots and weights as stored (a closed or
// periodic spline's are stored wrapped round); fit points only where there
// are no control points. Fault: the spline cannot be evaluated.
struct TSplineGroups {
  TNurbs Nurbs;
  TCurveFault Fault = TCurveFault::None;
  std::int32_t Line = 0;
};
TEntityEnd ReadSplineGroups(TGroupSource& groups, TCommonGroups& common, TSplineGroups& spline);

// INSERT and MINSERT; the block's base point is the caller's to add.
struct TInsertGroups {
  TInsert Insert;
  std::string BlockName;
  std::int32_t Line = 0;              // of the insertion point's group 10
  bool FollowedByAttributes = false;  // group 66 is 1: ATTRIBs and a SEQEND follow
  bool HasPosition = false;           // groups 10 and 20 were read
};
TEntityEnd ReadInsertGroups(TGroupSource& groups, TCommonGroups& common, TInsertGroups& insert);

}  // namespace vectrail::extraction
