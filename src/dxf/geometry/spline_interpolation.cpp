/*
 * Turns fit points into a clamped cubic by solving one linear system for its control points.
 * InterpolateFitPoints checks the input, derives parameters and knots from the chord lengths, and
 * takes the end tangents from the caller or from EstimateEndTangents. It then fills one band row
 * per condition, with the matching point or scaled tangent in the right-hand side, and SolveBanded
 * overwrites that side with the control points. Knots must be complete before the rows are filled,
 * since the basis values depend on them.
 */
#include "dxf/geometry/spline_interpolation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vectrail {
namespace {

constexpr int kDegree = 3;
// Bandwidth on either side of the diagonal: a collocation row touches the
// columns from one left to two right of it, the derivative rows two.
constexpr int kBand = kDegree;

// ezdxf's five-point estimate (tangents_5_point_interpolation) at the
// first and the last fit point, before it is scaled.
std::pair<TVector3, TVector3> EstimateEndTangents(std::span<const TVector3> points) {
  const std::size_t n = points.size();
  // q[j + 1] for j = -1 .. n + 1, q[j] = P[j] - P[j-1] inside.
  std::vector<TVector3> q(n + 3);
  auto at = [&](long j) -> TVector3& { return q[static_cast<std::size_t>(j + 1)]; };
  for (std::size_t j = 1; j < n; ++j) at(static_cast<long>(j)) = points[j] - points[j - 1];
  const long last = static_cast<long>(n);
  // Two differences are extrapolated linearly beyond each end, the inner one first because the
  // outer one is built from it. This needs at(1) and at(2), hence at least three points.
  at(0) = 2.0 * at(1) - at(2);
  at(last) = 2.0 * at(last - 1) - at(last - 2);
  at(last + 1) = 2.0 * at(last) - at(last - 1);
  at(-1) = 2.0 * at(0) - at(1);
  auto tangent = [&](long k) {
    const double v1 = Length(Cross(at(k - 1), at(k)));
    const double v2 = Length(Cross(at(k + 1), at(k + 2)));
    // A straight run makes both cross products zero, and the tangent is then the mean of the two
    // differences.
    const double alpha = v1 + v2 > 0.0 ? v1 / (v1 + v2) : 0.5;
    return (1.0 - alpha) * at(k) + alpha * at(k + 1);
  };
  return {tangent(0), tangent(last - 1)};
}

// Solves the banded system in place, rows given as (first column, values);
// false on a vanishing pivot.
bool SolveBanded(std::vector<std::array<double, 2 * kBand + 1>>& band,
                 std::vector<TVector3>& rhs) {
  const long size = static_cast<long>(rhs.size());
  // band[i][j - i + kBand] holds A(i, j).
  auto a = [&](long i, long j) -> double& {
    return band[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - i + kBand)];
  };
  for (long k = 0; k < size; ++k) {
    const double pivot = a(k, k);
    // The negated comparison also rejects a NaN pivot, which a plain "less than" would let
    // through.
    if (!(std::abs(pivot) > 1e-300)) return false;
    for (long i = k + 1; i <= std::min(size - 1, k + kBand); ++i) {
      const double factor = a(i, k) / pivot;
      if (factor == 0.0) continue;
      // Without row exchanges, elimination fills nothing outside the band, so the fixed-width rows
      // suffice.
      for (long j = k; j <= std::min(size - 1, k + kBand); ++j) a(i, j) -= factor * a(k, j);
      rhs[static_cast<std::size_t>(i)] =
          rhs[static_cast<std::size_t>(i)] - factor * rhs[static_cast<std::size_t>(k)];
    }
  }
  for (long k = size - 1; k >= 0; --k) {
    TVector3 sum = rhs[static_cast<std::size_t>(k)];
    for (long j = k + 1; j <= std::min(size - 1, k + kBand); ++j) {
      sum = sum - a(k, j) * rhs[static_cast<std::size_t>(j)];
    }
    rhs[static_cast<std::size_t>(k)] = (1.0 / a(k, k)) * sum;
  }
  return true;
}

}  // namespace

TFitSpline InterpolateFitPoints(
    std::span<const TVector3> fitPoints,
    const std::optional<std::pair<TVector3, TVector3>>& endTangents) {
  TFitSpline result;
  // Set up front so that every early return reports a failure; only the last step clears it.
  result.Fault = TCurveFault::InvalidInput;
  const std::size_t n = fitPoints.size();
  if (n < (endTangents ? 2u : 3u) || n > kMaxCurvePoints) return result;
  for (const TVector3& p : fitPoints) {
    if (!IsFinite(p)) return result;
  }
  // Chord-length parameters.
  std::vector<double> t(n, 0.0);
  double total = 0.0;
  for (std::size_t k = 1; k < n; ++k) {
    const double chord = Length(fitPoints[k] - fitPoints[k - 1]);
    if (!(chord > 0.0)) return result;
    total += chord;
    t[k] = total;
  }
  if (!std::isfinite(total)) return result;
  for (double& value : t) value /= total;
  t[n - 1] = 1.0;

  auto [start, end] = endTangents ? *endTangents : EstimateEndTangents(fitPoints);
  if (!IsFinite(start) || !IsFinite(end) || !(Length(start) > 0.0) || !(Length(end) > 0.0)) {
    return result;
  }
  // The parameter runs from 0 to 1 while the chords add up to total, so a derivative of that
  // length suits the curve's speed.
  start = (total / Length(start)) * start;
  end = (total / Length(end)) * end;

  TNurbs& nurbs = result.Nurbs;
  nurbs.Degree = kDegree;
  // One control point per fit point plus one per end derivative: 4 points give 6 control points
  // and 4 + 2 + 4 = 10 knots.
  const std::size_t count = n + 2;
  nurbs.Knots.assign(kDegree + 1, 0.0);
  for (std::size_t k = 1; k + 1 < n; ++k) nurbs.Knots.push_back(t[k]);
  nurbs.Knots.insert(nurbs.Knots.end(), kDegree + 1, 1.0);

  // Rows: the curve at t0, the start derivative, the curve at t1 .. t(n-2),
  // the end derivative, the curve at t(n-1).
  std::vector<std::array<double, 2 * kBand + 1>> band(count);
  std::vector<TVector3> rhs(count);
  auto setCollocation = [&](std::size_t row, double u) {
    const int span = KnotSpan(nurbs.Knots, kDegree, static_cast<int>(count), u);
    std::array<double, kDegree + 1> basis{};
    BasisFunctions(nurbs.Knots, kDegree, span, u, basis);
    for (int i = 0; i <= kDegree; ++i) {
      const long column = span - kDegree + i;
      const long offset = column - static_cast<long>(row) + kBand;
      if (offset < 0 || offset > 2 * kBand) {
        // A zero weight outside the band may be dropped; any other has no place in the row, and
        // the interpolation fails.
        if (basis[i] != 0.0) return false;
        continue;
      }
      band[row][static_cast<std::size_t>(offset)] = basis[i];
    }
    return true;
  };
  bool banded = setCollocation(0, 0.0);
  rhs[0] = fitPoints[0];
  band[1][kBand - 1] = -1.0;
  band[1][kBand] = 1.0;
  // A clamped cubic starts with derivative 3 / knot[4] * (P1 - P0), so the row states P1 - P0.
  // With a first inner knot of 0.3 the right side is 0.1 * start.
  rhs[1] = (nurbs.Knots[kDegree + 1] / kDegree) * start;
  for (std::size_t k = 1; k + 1 < n; ++k) {
    banded = banded && setCollocation(k + 1, t[k]);
    rhs[k + 1] = fitPoints[k];
  }
  band[count - 2][kBand] = -1.0;
  band[count - 2][kBand + 1] = 1.0;
  // The mirror case: Knots[count - 1] is the last inner knot, or 0 when there are only two fit
  // points.
  rhs[count - 2] = ((1.0 - nurbs.Knots[count - 1]) / kDegree) * end;
  banded = banded && setCollocation(count - 1, 1.0);
  rhs[count - 1] = fitPoints[n - 1];
  if (!banded || !SolveBanded(band, rhs)) return result;
  for (const TVector3& p : rhs) {
    if (!IsFinite(p)) return result;
  }
  nurbs.ControlPoints = std::move(rhs);
  result.Fault = TCurveFault::None;
  return result;
}

}  // namespace vectrail
