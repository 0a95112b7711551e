// Non-uniform rational B-splines as the SPLINE entity gives them: degree,
// knots as stored (clamped or not), control points and optional weights.
#pragma once

#include <span>
#include <vector>

#include "dxf/geometry/curve_result.h"
#include "dxf/geometry/vector3.h"

namespace vectrail {

struct TNurbs {
  int Degree = 3;
  std::vector<double> Knots;  // control point count + degree + 1 values
  std::vector<TVector3> ControlPoints;
  std::vector<double> Weights;  // empty, or one positive value per control point
};

// A degree beyond this is taken for a damaged entity: evaluating costs the
// degree squared per point.
inline constexpr int kMaxNurbsDegree = 64;

// None when `nurbs` can be evaluated: degree 1..kMaxNurbsDegree, more
// control points than the degree, the matching number of non-decreasing
// finite knots spanning a non-empty range [knot[p], knot[n]], finite points,
// positive finite weights; InvalidInput otherwise.
TCurveFault CheckNurbs(const TNurbs& nurbs);

// The curve's parameter range [knot[degree], knot[control point count]].
double FirstParameter(const TNurbs& nurbs);
double LastParameter(const TNurbs& nurbs);

// The point at parameter `u` (clamped to the range), from the Cox-de Boor
// basis functions;
// `nurbs` must pass CheckNurbs.
TVector3 EvaluateNurbs(const TNurbs& nurbs, double u);

// The B-spline basis functions N[span-p .. span] at `u`, Cox-de Boor.
void BasisFunctions(std::span<const double> knots, int degree, int span, double u,
                    std::span<double> values);

// The knot span k with knots[k] <= u < knots[k+1] within [degree, count-1]
// (the last non-empty one at the end of the range).
int KnotSpan(std::span<const double> knots, int degree, int controlPointCount, double u);

}  // namespace vectrail
