// Datum shift between two ellipsoids through earth-centred cartesian
// coordinates, in 80 bits: the ellipsoid's quantities, and the latitude
// iteration a point at a time around the steps of datum_shift_steps.h (which
// has the formulas' sources and the deviations they share with the double
// path).
//
// Deviations of this file's own:
// - a point that is not finite, a latitude that becomes non-finite, or a loop
//   still unsettled after kMaxLatitudePasses yields NaN instead of running on;
// - the longitude is the full-circle arctangent of Y and X, right also for
//   X ≤ 0 where the principal value of arctan(Y / X) is not.
#include "geodesy/datum_shift.h"

#include <cmath>
#include <limits>

#include "geodesy/angles.h"

namespace vectrail {
namespace {

constexpr Extended kPartsPerMillion = 0.000001L;
constexpr Extended kArcSecondsPerDegree = 3600.0L;

Extended ArcSecondsToRadians(Extended arcSeconds) {
  return DegToRad(arcSeconds / kArcSecondsPerDegree);
}

TGeodetic Undefined() {
  constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  return {nan, nan, nan};
}

}  // namespace

TGeocentricQuantities MakeGeocentricQuantities(const TEllipsoid& ellipsoid) {
  const TEllipsoidQuantities derived = DeriveQuantities(ellipsoid);
  const Extended e2 = derived.E * derived.E;
  return {ellipsoid.A, derived.E, e2, 1.0L - e2, e2 * ellipsoid.A};
}

THelmertParameters MakeHelmertParameters(const TEllipsoid& ellipsoid, bool reverse) {
  const Extended sign = reverse ? -1.0L : 1.0L;
  THelmertParameters p;
  p.TX = sign * ellipsoid.DX;
  p.TY = sign * ellipsoid.DY;
  p.TZ = sign * ellipsoid.DZ;
  p.Scale = 1.0L + sign * ellipsoid.ScalePpm * kPartsPerMillion;
  p.RX = ArcSecondsToRadians(sign * ellipsoid.RX);
  p.RY = ArcSecondsToRadians(sign * ellipsoid.RY);
  p.RZ = ArcSecondsToRadians(sign * ellipsoid.RZ);
  return p;
}

TCartesian GeoToCartesian(const TEllipsoid& ellipsoid, Extended longitude, Extended latitude,
                          Extended height) {
  return GeoToCartesian(MakeGeocentricQuantities(ellipsoid), longitude, latitude, height);
}

TCartesian HelmertTransform(const TCartesian& point, const TEllipsoid& ellipsoid,
                            bool reverse) {
  return HelmertTransform(point, MakeHelmertParameters(ellipsoid, reverse));
}

TGeodetic CartesianToGeo(const TGeocentricQuantities& q, const TCartesian& point) {
  if (!std::isfinite(point.X) || !std::isfinite(point.Y) || !std::isfinite(point.Z))
    return Undefined();

  const Extended longitude = std::atan2(point.Y, point.X);
  const Extended p = AxisDistance(point);
  Extended t = FirstTanLatitude(q, p, point.Z);
  for (int pass = 0; pass < kMaxLatitudePasses && std::isfinite(t); ++pass) {
    const Extended previous = t;
    t = NextTanLatitude(q, p, point.Z, previous);
    if (TanLatitudesAgree(t, previous)) {
      // The height of the last pass, from the latitude before its update.
      const Extended secant = std::sqrt(1.0L + previous * previous);  // 1 / cos φ
      const Extended eSinPhi = q.E * (previous / secant);
      const Extended nr = q.A / std::sqrt(1.0L - eSinPhi * eSinPhi);
      return {std::atan(t), longitude, p * secant - nr};
    }
  }
  return Undefined();
}

TGeodetic CartesianToGeo(const TEllipsoid& ellipsoid, const TCartesian& point) {
  return CartesianToGeo(MakeGeocentricQuantities(ellipsoid), point);
}

}  // namespace vectrail
