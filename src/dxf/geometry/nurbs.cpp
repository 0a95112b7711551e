/*
 * Checks and evaluates B-spline curves, with or without weights. CheckNurbs establishes the sizes,
 * ordering and finiteness that the other functions rely on without testing again. EvaluateNurbs
 * clamps the parameter, finds its knot span, computes the basis values there and blends the
 * control points they belong to.
 */
#include "dxf/geometry/nurbs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace vectrail {

TCurveFault CheckNurbs(const TNurbs& nurbs) {
  const int p = nurbs.Degree;
  const std::size_t count = nurbs.ControlPoints.size();
  // The degree is tested first because later terms cast it to an unsigned type; the last term
  // keeps the count within int for the index arithmetic.
  if (p < 1 || p > kMaxNurbsDegree || count <= static_cast<std::size_t>(p) ||
      nurbs.Knots.size() != count + static_cast<std::size_t>(p) + 1 ||
      count > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
    return TCurveFault::InvalidInput;
  }
  for (std::size_t i = 0; i < nurbs.Knots.size(); ++i) {
    if (!std::isfinite(nurbs.Knots[i])) return TCurveFault::InvalidInput;
    if (i > 0 && nurbs.Knots[i] < nurbs.Knots[i - 1]) return TCurveFault::InvalidInput;
  }
  // A non-empty range guarantees that KnotSpan can find a span of positive length.
  if (!(nurbs.Knots[p] < nurbs.Knots[count])) return TCurveFault::InvalidInput;
  for (const TVector3& point : nurbs.ControlPoints) {
    if (!IsFinite(point)) return TCurveFault::InvalidInput;
  }
  if (!nurbs.Weights.empty()) {
    if (nurbs.Weights.size() != count) return TCurveFault::InvalidInput;
    for (double w : nurbs.Weights) {
      // Positive weights keep the divisor in EvaluateNurbs from cancelling to zero; the negated
      // test also rejects NaN.
      if (!(w > 0.0) || !std::isfinite(w)) return TCurveFault::InvalidInput;
    }
  }
  return TCurveFault::None;
}

double FirstParameter(const TNurbs& nurbs) { return nurbs.Knots[nurbs.Degree]; }
double LastParameter(const TNurbs& nurbs) { return nurbs.Knots[nurbs.ControlPoints.size()]; }

int KnotSpan(std::span<const double> knots, int degree, int controlPointCount, double u) {
  const int n = controlPointCount;
  // The end belongs to no half-open span, so this steps back over repeated knots to the last span
  // with length.
  if (u >= knots[n]) {
    int k = n - 1;
    while (k > degree && knots[k] == knots[n]) --k;
    return k;
  }
  // Repeated knots at the start are skipped the same way, going forward.
  if (u <= knots[degree]) {
    int k = degree;
    while (k < n - 1 && knots[k + 1] == knots[degree]) ++k;
    return k;
  }
  // Largest k in [degree, n-1] with knots[k] <= u.
  const auto first = knots.begin() + degree;
  // Leaving knots[n] out of the search caps the result at n - 1. For knots 0 0 0 1 2 2 2, degree 2
  // and n = 4, u = 0.5 gives span 2 and u = 1 gives span 3.
  const auto last = knots.begin() + n;
  return static_cast<int>(std::upper_bound(first, last, u) - knots.begin()) - 1;
}

// Raises the degree one step per pass, in place, so values needs room for degree + 1 entries.
// saved carries the share that passes to the next entry before it is overwritten. For degree 1 on
// the span 0 to 1, u = 0.25 yields 0.75 and 0.25.
void BasisFunctions(std::span<const double> knots, int degree, int span, double u,
                    std::span<double> values) {
  std::array<double, kMaxNurbsDegree + 1> left{};
  std::array<double, kMaxNurbsDegree + 1> right{};
  values[0] = 1.0;
  for (int j = 1; j <= degree; ++j) {
    left[j] = u - knots[span + 1 - j];
    right[j] = knots[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double denominator = right[r + 1] + left[j - r];
      const double term = denominator != 0.0 ? values[r] / denominator : 0.0;
      values[r] = saved + right[r + 1] * term;
      saved = left[j - r] * term;
    }
    values[j] = saved;
  }
}

TVector3 EvaluateNurbs(const TNurbs& nurbs, double u) {
  const int p = nurbs.Degree;
  const int count = static_cast<int>(nurbs.ControlPoints.size());
  u = std::clamp(u, FirstParameter(nurbs), LastParameter(nurbs));
  const int span = KnotSpan(nurbs.Knots, p, count, u);
  std::array<double, kMaxNurbsDegree + 1> basis{};
  BasisFunctions(nurbs.Knots, p, span, u, basis);
  const bool rational = !nurbs.Weights.empty();
  TVector3 sum;
  double weight = 0.0;
  for (int i = 0; i <= p; ++i) {
    // Only the degree + 1 control points ending at index span influence this parameter.
    const int index = span - p + i;
    const double w = rational ? nurbs.Weights[index] * basis[i] : basis[i];
    sum = sum + w * nurbs.ControlPoints[index];
    weight += w;
  }
  // Without weights the basis values already sum to 1, so no division is needed.
  return rational ? (1.0 / weight) * sum : sum;
}

}  // namespace vectrail
