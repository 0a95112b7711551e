// SPLINE entities given by fit points alone: the cubic B-spline through
// them as ezdxf builds it (fit_points_to_cad_cv): chord-length parameters,
// "natural" knots, global interpolation with the first derivatives at both
// ends as two more conditions (Piegl & Tiller 9.2.2).
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "dxf/geometry/curve_result.h"
#include "dxf/geometry/nurbs.h"

namespace vectrail {

struct TFitSpline {
  TNurbs Nurbs;
  TCurveFault Fault = TCurveFault::None;
};

// The cubic through `fitPoints`. The end tangents (groups 12 and 13, used
// only when both are given) set the directions at the ends; without them
// the directions come from ezdxf's default five-point estimate (Akima's
// weights, 1/2 each where both neighbouring cross products vanish, where
// ezdxf would divide by zero). Either way the tangents' length is the fit
// points' total chord length. InvalidInput for fewer than two points (three
// without tangents), non-finite values, a zero tangent or two equal
// consecutive fit points; the system of equations is banded and solved
// without pivoting, as the B-spline collocation matrix allows.
TFitSpline InterpolateFitPoints(
    std::span<const TVector3> fitPoints,
    const std::optional<std::pair<TVector3, TVector3>>& endTangents);

}  // namespace vectrail
