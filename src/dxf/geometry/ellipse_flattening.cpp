/*
 * Flattens an ellipse by halving its parameter range until each chord's error bound fits the
 * tolerance. FlattenEllipse validates the input, stores the start point and starts the recursion,
 * which adds the end point of each accepted step. Going left before right keeps the points in
 * parameter order. Running out of depth or points sets a shared flag that stops the remaining
 * calls, and the partial result is dropped.
 */
#include "dxf/geometry/ellipse_flattening.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vectrail {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Halvings of the sweep before giving up: 2^40 steps are beyond any
// point budget, so the cap only guards against a runaway.
constexpr int kMaxDepth = 40;

// Working state of one recursion. It refers to the caller's ellipse and point list, so both must
// outlive it.
struct TFlattener {
  const TEllipse& ellipse;
  TVector3 minor;
  double a2 = 0.0;  // squared semi-axes
  double b2 = 0.0;
  double tolerance = 0.0;
  std::vector<TVector3>* points = nullptr;
  bool overflow = false;

  // The largest |P''(t)|² = a² cos² t + b² sin² t over [t0, t1].
  double MaxSecondDerivativeSquared(double t0, double t1) const {
    // Ratio may exceed 1, so either axis can be the larger.
    const double big = std::max(a2, b2);
    const double small = std::min(a2, b2);
    // The larger axis is reached where cos² t = 1 (a ≥ b) or sin² t = 1.
    const double peak = a2 >= b2 ? 0.0 : 0.5 * std::numbers::pi;
    // Peaks repeat every π, and this finds the first at or after t0. With a ≥ b, the range 1 to 4
    // contains π and returns the larger square; 1 to 3 contains no peak, so the larger end value
    // decides.
    const double k = std::ceil((t0 - peak) / std::numbers::pi);
    if (peak + k * std::numbers::pi <= t1) return big;
    auto value = [&](double t) {
      const double c = std::cos(t), s = std::sin(t);
      return a2 * c * c + b2 * s * s;
    };
    // Rounding could push the value slightly outside the squared axes.
    return std::clamp(std::max(value(t0), value(t1)), small, big);
  }

  void Flatten(double t0, double t1, int depth) {
    if (overflow) return;
    const double h = t1 - t0;
    const double bound = h * h / 8.0 * std::sqrt(MaxSecondDerivativeSquared(t0, t1));
    if (bound > tolerance && depth < kMaxDepth) {
      const double middle = t0 + 0.5 * h;
      Flatten(t0, middle, depth + 1);
      Flatten(middle, t1, depth + 1);
      return;
    }
    // The bound can still be too large here only when the depth cap was reached.
    if (bound > tolerance || points->size() >= kMaxCurvePoints) {
      overflow = true;
      return;
    }
    points->push_back(ellipse.Center + std::cos(t1) * ellipse.MajorAxis + std::sin(t1) * minor);
  }
};

}  // namespace

TVector3 MinorAxisOf(const TEllipse& ellipse) {
  const TVector3 direction = Cross(ellipse.Extrusion, ellipse.MajorAxis);
  // Dividing by the length of the cross product makes the extrusion's own length irrelevant, but
  // needs it not to be parallel to the major axis.
  return (ellipse.Ratio * Length(ellipse.MajorAxis) / Length(direction)) * direction;
}

TVector3 EllipsePoint(const TEllipse& ellipse, double t) {
  return ellipse.Center + std::cos(t) * ellipse.MajorAxis + std::sin(t) * MinorAxisOf(ellipse);
}

double EllipseSweep(const TEllipse& ellipse) {
  // fmod keeps the sign of the difference: from 3π/2 to π/2 gives -π, which becomes π.
  double sweep = std::fmod(ellipse.EndParameter - ellipse.StartParameter, kTwoPi);
  if (sweep < 0.0) sweep += kTwoPi;
  // Returning the constant itself lets FlattenEllipse detect a whole ellipse by exact comparison.
  if (sweep <= 1e-12 || kTwoPi - sweep <= 1e-12) return kTwoPi;
  return sweep;
}

TCurvePoints FlattenEllipse(const TEllipse& ellipse, double tolerance) {
  TCurvePoints result;
  if (!IsFinite(ellipse.Center) || !IsFinite(ellipse.MajorAxis) ||
      !IsFinite(ellipse.Extrusion) || !std::isfinite(ellipse.Ratio) ||
      !std::isfinite(ellipse.StartParameter) || !std::isfinite(ellipse.EndParameter) ||
      !(ellipse.Ratio > 0.0) || !IsUsableTolerance(tolerance)) {
    result.Fault = TCurveFault::InvalidInput;
    return result;
  }
  const double major = Length(ellipse.MajorAxis);
  // A zero major axis, or an extrusion along it, leaves no minor direction and would divide by
  // zero in MinorAxisOf.
  if (!(major > 0.0) || !(Length(Cross(ellipse.Extrusion, ellipse.MajorAxis)) > 0.0)) {
    result.Fault = TCurveFault::Degenerate;
    return result;
  }
  const double sweep = EllipseSweep(ellipse);
  const bool whole = sweep == kTwoPi;
  const double start = std::fmod(ellipse.StartParameter, kTwoPi);
  TFlattener flattener{ellipse,   MinorAxisOf(ellipse), major * major, 0.0,
                       tolerance, &result.Points};
  const double minor = ellipse.Ratio * major;
  // b2 was set to 0 in the initialiser and must be filled in before Flatten reads it.
  flattener.b2 = minor * minor;
  result.Points.push_back(EllipsePoint(ellipse, start));
  flattener.Flatten(start, start + sweep, 0);
  if (flattener.overflow) {
    result.Points.clear();
    result.Fault = TCurveFault::TooManyPoints;
    return result;
  }
  if (whole) result.Points.back() = result.Points.front();
  return result;
}

}  // namespace vectrail
