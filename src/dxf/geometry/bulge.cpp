/*
 * Converts one bulged segment into points by recovering the circle from chord and bulge, then
 * stepping along it by angle. Every failure returns before the first push, so the caller's list
 * stays as it was.
 */
#include "dxf/geometry/bulge.h"

#include <cmath>
#include <cstddef>

#include "dxf/geometry/arc_flattening.h"
#include "dxf/geometry/curve_result.h"

namespace vectrail {

bool AppendBulgeSegment(const TVector3& start, const TVector3& end, double bulge,
                        double tolerance, std::vector<TVector3>& points) {
  if (!IsFinite(start) || !IsFinite(end) || !std::isfinite(bulge) ||
      !IsUsableTolerance(tolerance)) {
    return false;
  }
  const double dx = end.X - start.X;
  const double dy = end.Y - start.Y;
  const double chord = std::hypot(dx, dy);
  // Both cases must leave here, since a zero bulge would divide by zero below and a zero chord has
  // no direction.
  if (bulge == 0.0 || chord == 0.0) {
    points.push_back(end);
    return true;
  }
  // A bulge of 1 gives 4 · π/4 = π, a half circle whose radius is half the chord.
  const double included = 4.0 * std::atan(bulge);  // signed, |included| < 2π
  const double radius = chord / (2.0 * std::sin(0.5 * std::abs(included)));
  const std::size_t segments = ArcSegmentCount(radius, std::abs(included), tolerance);
  if (segments == 0) return false;
  // Centre: from the chord's midpoint along its left normal by the signed
  // distance r·cos(θ/2), which is chord (1 - b²) / (4b).
  const double toCenter = (1.0 - bulge * bulge) / (4.0 * bulge);
  // Beyond a bulge of 1 toCenter turns negative, which puts the centre on the chord's other side.
  const double cx = start.X + 0.5 * dx - toCenter * dy;
  const double cy = start.Y + 0.5 * dy + toCenter * dx;
  const double startAngle = std::atan2(start.Y - cy, start.X - cx);
  const double step = included / static_cast<double>(segments);
  points.reserve(points.size() + segments);
  for (std::size_t i = 1; i < segments; ++i) {
    const double f = static_cast<double>(i) / static_cast<double>(segments);
    const double angle = startAngle + step * static_cast<double>(i);
    points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle),
                      start.Z + f * (end.Z - start.Z)});
  }
  // The given vertex is stored instead of a computed one, so neighbouring segments join exactly.
  points.push_back(end);
  return true;
}

}  // namespace vectrail
