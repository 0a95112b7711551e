// Datum shift between two ellipsoids through earth-centred cartesian
// coordinates.
//
// Formulas: geographic to cartesian and the fixed-point iteration of the
// latitude back from cartesian are the classical ones (Heiskanen & Moritz,
// Physical Geodesy, 1967, chapter 5); the seven-parameter transformation is the
// small-angle similarity transformation in the position-vector convention
// (EPSG method 1033), its rotations not multiplied by the scale.
//
// Deviations from a literal evaluation:
// - the ellipsoid's quantities and the parameters in radians are derived once
//   per ellipsoid, not per point;
// - the latitude iteration runs on t = tan φ, its step
//   φ ← arctan(Z / (p (1 − e² N / (N + h)))) with N + h = p / cos φ rewritten
//   as t ← Z r / (p r − e² a) with r = √(1 + (1 − e²) t²): one square root,
//   one division and no trigonometric function a pass, one arctangent at the
//   end; two passes are compared by |tan(φ − φprev)| = |t − tprev| /
//   (1 + t·tprev), which equals |φ − φprev| at the tolerance;
// - the iteration starts from arctan(Z / (p (1 − e²))), the latitude of a
//   point on the surface, instead of arctan(Z / p): near the surface, where all
//   transformed points lie, it settles in five passes instead of seven, on the
//   same latitude to about 10⁻¹⁷ rad;
// - a point that is not finite, a latitude that becomes non-finite, or a loop
//   still unsettled after kMaxLatitudePasses yields NaN instead of running on;
// - the longitude is the full-circle arctangent of Y and X, right also for
//   X ≤ 0 where the principal value of arctan(Y / X) is not.
#include "geodesy/datum_shift.h"

#include <cmath>
#include <limits>

#include "geodesy/angles.h"
#include "geodesy/sin_cos.h"

namespace vectrail {
namespace {

constexpr Extended PartsPerMillion = 0.000001L;
constexpr Extended ArcSecondsPerDegree = 3600.0L;

Extended ArcSecondsToRadians(Extended arcSeconds) {
  return DegToRad(arcSeconds / ArcSecondsPerDegree);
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
  p.Scale = 1.0L + sign * ellipsoid.ScalePpm * PartsPerMillion;
  p.RX = ArcSecondsToRadians(sign * ellipsoid.RX);
  p.RY = ArcSecondsToRadians(sign * ellipsoid.RY);
  p.RZ = ArcSecondsToRadians(sign * ellipsoid.RZ);
  return p;
}

TCartesian GeoToCartesian(const TGeocentricQuantities& q, Extended longitude, Extended latitude,
                          Extended height) {
  const TSinCos phi = SinCos(latitude);
  const TSinCos lambda = SinCos(longitude);
  const Extended eSinPhi = q.E * phi.Sin;
  const Extended nr = q.A / std::sqrt(1.0L - eSinPhi * eSinPhi);
  TCartesian point;
  point.X = phi.Cos * (nr + height) * lambda.Cos;
  point.Y = phi.Cos * (nr + height) * lambda.Sin;
  point.Z = ((1.0L - q.E2) * nr + height) * phi.Sin;
  return point;
}

TCartesian GeoToCartesian(const TEllipsoid& ellipsoid, Extended longitude, Extended latitude,
                          Extended height) {
  return GeoToCartesian(MakeGeocentricQuantities(ellipsoid), longitude, latitude, height);
}

TCartesian HelmertTransform(const TCartesian& point, const THelmertParameters& p) {
  const Extended m = p.Scale;
  TCartesian result;
  result.X = m * point.X + p.TX - p.RZ * point.Y + p.RY * point.Z;
  result.Y = p.RZ * point.X + p.TY + m * point.Y - p.RX * point.Z;
  result.Z = p.TZ - p.RY * point.X + p.RX * point.Y + m * point.Z;
  return result;
}

TCartesian HelmertTransform(const TCartesian& point, const TEllipsoid& ellipsoid, bool reverse) {
  return HelmertTransform(point, MakeHelmertParameters(ellipsoid, reverse));
}

TGeodetic CartesianToGeo(const TGeocentricQuantities& q, const TCartesian& point) {
  if (!std::isfinite(point.X) || !std::isfinite(point.Y) || !std::isfinite(point.Z))
    return Undefined();

  const Extended longitude = std::atan2(point.Y, point.X);
  const Extended p = std::sqrt(point.X * point.X + point.Y * point.Y);
  const Extended z = point.Z;
  Extended t = z / (p * q.OneMinusE2);  // tan φ, exact on the ellipsoid's surface
  for (int pass = 0; pass < kMaxLatitudePasses && std::isfinite(t); ++pass) {
    const Extended previous = t;
    const Extended root = std::sqrt(1.0L + q.OneMinusE2 * t * t);
    t = z * root / (p * root - q.E2A);
    if (std::fabs(t - previous) <= kLatitudeTolerance * (1.0L + t * previous)) {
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
