/*
 * Turns arcs and circles into points at equal angular steps. The flatteners reject bad numbers
 * first, then ask for a segment count that fits the tolerance, and last generate the points in the
 * OCS and carry them to world coordinates. An unusable extrusion is noticed only in that last
 * step, which then returns a fault and no points.
 */
#include "dxf/geometry/arc_flattening.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "dxf/geometry/ocs.h"

namespace vectrail {
namespace {

// ezdxf's tolerance for equal angles.
constexpr double kAngleTolerance = 1e-12;

bool Close(double a, double b) { return std::abs(a - b) <= kAngleTolerance; }

// r(1 - cos x) written as 2r sin²(x/2), exact for small x.
double Sagitta(double radius, double halfStep) {
  // halfStep is half the angle one chord spans, so callers pass sweep / 2n, and it is halved once
  // more here for the identity.
  const double s = std::sin(0.5 * halfStep);
  return 2.0 * radius * s * s;
}

TCurvePoints ArcPoints(const TVector3& center, double radius, double startRadians,
                       double sweepRadians, std::size_t segments, const TVector3& extrusion) {
  TCurvePoints result;
  const std::optional<TOcs> ocs = OcsOf(extrusion);
  if (!ocs) {
    result.Fault = TCurveFault::InvalidInput;
    return result;
  }
  // With the default extrusion the points skip the axis transform and keep their computed
  // coordinates unrounded.
  const bool upright = extrusion == kWorldZ;
  result.Points.reserve(segments + 1);
  const double step = sweepRadians / static_cast<double>(segments);
  for (std::size_t i = 0; i <= segments; ++i) {
    // Multiplying by i instead of adding up steps keeps rounding errors from piling up along the
    // arc.
    const double angle = startRadians + step * static_cast<double>(i);
    const TVector3 ocsPoint{center.X + radius * std::cos(angle),
                            center.Y + radius * std::sin(angle), center.Z};
    result.Points.push_back(upright ? ocsPoint : OcsToWcs(*ocs, ocsPoint));
  }
  return result;
}

}  // namespace

double ArcSweepDegrees(double startDegrees, double endDegrees) {
  // The raw angles are compared before reduction, because 0 and 360 become equal afterwards yet
  // mean a full circle.
  if (Close(startDegrees, endDegrees)) return 0.0;
  // The inner fmod keeps the sign of its argument, so adding 360 and reducing again brings -90 to
  // 270.
  const double start = std::fmod(std::fmod(startDegrees, 360.0) + 360.0, 360.0);
  const double end = std::fmod(std::fmod(endDegrees, 360.0) + 360.0, 360.0);
  if (Close(start, end) || Close(std::abs(start - end), 360.0)) return 360.0;
  // An arc across zero wraps: from 350 to 10 gives 10 + 360 - 350 = 20.
  return end > start ? end - start : end + 360.0 - start;
}

std::size_t ArcSegmentCount(double radius, double sweepRadians, double tolerance) {
  if (!(radius > 0.0) || !std::isfinite(radius) || !(sweepRadians > 0.0) ||
      !std::isfinite(sweepRadians) || !IsUsableTolerance(tolerance)) {
    return 0;
  }
  // No sagitta exceeds the diameter, so one chord will do; this also keeps the asin argument below
  // 1.
  if (tolerance >= 2.0 * radius) return 1;
  // Largest half step whose sagitta stays within the tolerance.
  const double halfStep = 2.0 * std::asin(std::sqrt(tolerance / (2.0 * radius)));
  // For radius 1, tolerance 0.5 and a full turn, halfStep is π/3 and the estimate about 3.
  const double estimate = std::ceil(sweepRadians / (2.0 * halfStep));
  // Written negated so that NaN fails too; the check must precede the cast, which is undefined for
  // values out of range.
  if (!(estimate <= static_cast<double>(kMaxCurvePoints))) return 0;
  auto n = static_cast<std::size_t>(estimate < 1.0 ? 1.0 : estimate);
  // The estimate can be one off by rounding: settle on the least n.
  while (n > 1 &&
         Sagitta(radius, sweepRadians / (2.0 * static_cast<double>(n - 1))) <= tolerance)
    --n;
  while (Sagitta(radius, sweepRadians / (2.0 * static_cast<double>(n))) > tolerance) ++n;
  return n;
}

TCurvePoints FlattenArc(const TArc& arc, double tolerance) {
  TCurvePoints result;
  if (!IsFinite(arc.Center) || !std::isfinite(arc.StartAngle) || !std::isfinite(arc.EndAngle) ||
      !std::isfinite(arc.Radius) || !(arc.Radius > 0.0) || !IsUsableTolerance(tolerance)) {
    result.Fault = TCurveFault::InvalidInput;
    return result;
  }
  const double sweepDegrees = ArcSweepDegrees(arc.StartAngle, arc.EndAngle);
  if (sweepDegrees == 0.0) {
    result.Fault = TCurveFault::Degenerate;
    return result;
  }
  const double sweep = sweepDegrees * (std::numbers::pi / 180.0);
  const std::size_t segments = ArcSegmentCount(arc.Radius, sweep, tolerance);
  // Radius, sweep and tolerance have passed their checks by now, so 0 can only mean too many
  // points.
  if (segments == 0) {
    result.Fault = TCurveFault::TooManyPoints;
    return result;
  }
  return ArcPoints(arc.Center, arc.Radius, arc.StartAngle * (std::numbers::pi / 180.0), sweep,
                   segments, arc.Extrusion);
}

TCurvePoints FlattenCircle(const TVector3& center, double radius, const TVector3& extrusion,
                           double tolerance) {
  TCurvePoints result;
  if (!IsFinite(center) || !std::isfinite(radius) || !(radius > 0.0) ||
      !IsUsableTolerance(tolerance)) {
    result.Fault = TCurveFault::InvalidInput;
    return result;
  }
  const double sweep = 2.0 * std::numbers::pi;
  std::size_t segments = ArcSegmentCount(radius, sweep, tolerance);
  if (segments == 0) {
    result.Fault = TCurveFault::TooManyPoints;
    return result;
  }
  // One or two chords would enclose no area.
  if (segments < 3) segments = 3;
  result = ArcPoints(center, radius, 0.0, sweep, segments, extrusion);
  // The sine of the rounded 2π is not exactly 0, so the first point is copied to close the ring
  // exactly.
  if (!result.Points.empty()) result.Points.back() = result.Points.front();
  return result;
}

}  // namespace vectrail
