/*
 * Derives a right-handed set of unit axes from an extrusion and uses it to carry points to world
 * coordinates.
 */
#include "dxf/geometry/ocs.h"

#include <cmath>
#include <limits>

namespace vectrail {

std::optional<TOcs> OcsOf(const TVector3& extrusion) {
  if (!IsFinite(extrusion)) return std::nullopt;
  const double length = Length(extrusion);
  if (!(length > 0.0)) return std::nullopt;
  const TVector3 az = (1.0 / length) * extrusion;
  // The DXF reference's threshold: near the world Z axis take world Y.
  constexpr double kNearZ = 1.0 / 64.0;
  // Crossing world Z with a nearly parallel axis would give a vector close to zero and an unstable
  // direction. For (0,0,-1), world Y gives Ax = (-1,0,0) and Ay = (0,1,0).
  const TVector3 world =
      std::abs(az.X) < kNearZ && std::abs(az.Y) < kNearZ ? TVector3{0.0, 1.0, 0.0} : kWorldZ;
  const TVector3 ax = Normalised(Cross(world, az));
  const TVector3 ay = Normalised(Cross(az, ax));
  return TOcs{ax, ay, az};
}

TVector3 OcsToWcs(const TOcs& ocs, const TVector3& point) {
  return point.X * ocs.Ax + point.Y * ocs.Ay + point.Z * ocs.Az;
}

TVector3 OcsToWcs(const TVector3& extrusion, const TVector3& point) {
  // Only the exact vector takes this shortcut; (0,0,2) goes through OcsOf.
  if (extrusion == kWorldZ) return point;
  const std::optional<TOcs> ocs = OcsOf(extrusion);
  if (!ocs) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    return {kNaN, kNaN, kNaN};
  }
  return OcsToWcs(*ocs, point);
}

}  // namespace vectrail
