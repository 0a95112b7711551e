// SPLINE curves as polylines within a tolerance.
#pragma once

#include <vector>

#include "dxf/geometry/curve_result.h"
#include "dxf/geometry/nurbs.h"

namespace vectrail {

// The curve's points over [knot[p], knot[n]]. Each non-empty knot span is
// turned into its Bézier segment (the blossom values at the span's ends),
// which is halved by de Casteljau's algorithm until its control points lie
// within the tolerance of the chord: the curve lies in their convex hull,
// so no point of it is farther from the chord. Every written point is the
// end of a segment, a point of the curve. InvalidInput for what CheckNurbs
// rejects; TooManyPoints past kMaxCurvePoints or 40 halvings of a span. With `parameters` the
// curve parameter of each point is written there too.
TCurvePoints FlattenNurbs(const TNurbs& nurbs, double tolerance,
                          std::vector<double>* parameters = nullptr);

}  // namespace vectrail
