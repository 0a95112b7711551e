// Literal transcription: the formulas as written, in their order of operations,
// with the ellipsoid quantities derived in every call and no shortcut. The
// latitude loop has the library's bound of passes so that no test can hang,
// and the longitude falls back on the full-circle arctangent where X ≤ 0.
#include "geodesy/reference_transform.h"

#include <cmath>
#include <limits>

#include "geodesy/angles.h"
#include "geodesy/swiss_grid.h"
#include "geodesy/system_name.h"

namespace vectrail::reference {
namespace {

// Takes a point of a named system to WGS84 longitude and latitude, as the yardstick for the
// library's faster code. TransformToWGSGeo drives the chain: a grid point first becomes
// geographic, then, where the system needs a Helmert shift, goes through cartesian coordinates and
// back. Angles are radians between the steps and degrees only at the entry and exit. This struct
// holds the meridian arc series and the radii of curvature that the inverse transverse Mercator
// step needs; its fields have no defaults and must be filled before a method is called.
struct TArcSeries {
  Extended A, E2, Alpha, Beta, Gamma, Delta, Epsilon;

  // Length of the meridian from the equator to phi, in the unit of A; zero at phi = 0. Alpha is
  // the mean length per radian, the sine terms correct for the flattening.
  Extended MeridianArc(Extended phi) const {
    return Alpha * phi - Beta * std::sin(2.0L * phi) + Gamma * std::sin(4.0L * phi) -
           Delta * std::sin(6.0L * phi) + Epsilon * std::sin(8.0L * phi);
  }
  Extended W(Extended phi) const {
    const Extended s = std::sin(phi);
    return std::sqrt(1.0L - E2 * s * s);
  }
  // The derivative of the exact meridian arc by phi, which is why TMGridToGeo can divide by it in
  // its Newton steps. At the equator W is 1 and the radius is A * (1 - E2).
  Extended MeridianRadius(Extended phi) const {
    const Extended w = W(phi);
    return A * (1.0L - E2) / (w * w * w);
  }
  Extended PrimeVerticalRadius(Extended phi) const { return A / W(phi); }
};

}  // namespace

// The easting must carry its zone or strip in the millions, as the central meridian is worked out
// from it. Returns radians, on the same ellipsoid as the grid.
TGeographic TMGridToGeo(const TEllipsoid& ellipsoid, bool isUTM, Extended easting,
                        Extended northing) {
  const Extended a = ellipsoid.A;
  const Extended f = 1.0L / ellipsoid.InvF;
  const Extended e2 = 2.0L * f - f * f;
  // Second eccentricity squared, the same as e2 / (1 - e2).
  const Extended ep2 = 1.0L / (1.0L - e2) - 1.0L;
  const Extended b = (1.0L - f) * a;
  const Extended n = (a - b) / (a + b);
  const Extended n2 = n * n;
  const Extended n3 = n2 * n;
  const Extended n4 = n3 * n;
  const Extended n5 = n4 * n;

  TArcSeries arc;
  arc.A = a;
  arc.E2 = e2;
  arc.Alpha = a * ((1.0L - n) + 5.0L / 4.0L * (n2 - n3) + 81.0L / 64.0L * (n4 - n5));
  arc.Beta = 3.0L / 2.0L * a * ((n - n2) + 7.0L / 8.0L * (n3 - n4) + 55.0L / 64.0L * n5);
  arc.Gamma = 15.0L / 16.0L * a * ((n2 - n3) + 3.0L / 4.0L * (n4 - n5));
  arc.Delta = 35.0L / 48.0L * a * ((n3 - n4) + 11.0L / 16.0L * n5);
  arc.Epsilon = 315.0L / 512.0L * a * (n4 - n5);

  const Extended k0 = isUTM ? 0.9996L : 1.0L;

  // Takes the scale on the central meridian out again, so that the northing becomes a true arc
  // length.
  const Extended mf = northing / k0;
  Extended phi = mf / arc.MeridianRadius(0.0L);
  // Newton's method for the latitude whose meridian arc is mf, starting from the equator's radius.
  // The number of passes is fixed, with no test for convergence.
  for (int i = 0; i < 6; ++i) phi = phi + (mf - arc.MeridianArc(phi)) / arc.MeridianRadius(phi);

  const Extended m = arc.MeridianRadius(phi);
  const Extended nr = arc.PrimeVerticalRadius(phi);
  const Extended c = std::cos(phi);
  const Extended t = std::tan(phi);
  const Extended t2 = t * t;
  const Extended t4 = t2 * t2;
  const Extended t6 = t4 * t2;
  const Extended eta2 = c * c * ep2;
  const Extended eta4 = eta2 * eta2;
  const Extended eta6 = eta4 * eta2;
  const Extended eta8 = eta6 * eta2;

  // The cast cuts off the fraction: 32,450,000 gives s = 32 and y = -50,000, the signed distance
  // from the central meridian.
  const auto s = static_cast<std::int32_t>(easting / 1000000.0L);
  const Extended y = (easting - 500000.0L) - s * 1000000.0L;

  const Extended k2 = k0 * k0, k3 = k2 * k0, k4 = k2 * k2, k5 = k4 * k0, k6 = k4 * k2,
                 k7 = k6 * k0, k8 = k4 * k4;
  const Extended nr3 = nr * nr * nr, nr5 = nr3 * nr * nr, nr7 = nr5 * nr * nr;
  const Extended y2 = y * y, y3 = y2 * y, y4 = y2 * y2, y5 = y4 * y, y6 = y4 * y2, y7 = y6 * y,
                 y8 = y4 * y4;

  // The terms are taken at the footpoint latitude phi. Latitude is symmetric about the central
  // meridian, so only even powers of y occur here; the longitude difference below changes sign
  // with y and has only odd ones.
  const Extended b2 = t / (k2 * 2.0L * m * nr);
  const Extended b4 =
      t * (5.0L + 3.0L * t2 + eta2 - 4.0L * eta4 - 9.0L * t2 * eta2) / (k4 * 24.0L * m * nr3);
  const Extended b6 =
      t *
      (61.0L + 90.0L * t2 + 46.0L * eta2 + 45.0L * t4 - 252.0L * t2 * eta2 - 3.0L * eta4 +
       100.0L * eta6 - 66.0L * t2 * eta4 - 90.0L * t4 * eta2 + 88.0L * eta8 +
       225.0L * t4 * eta4 + 84.0L * t2 * eta6 - 192.0L * t2 * eta8) /
      (k6 * 720.0L * m * nr5);
  const Extended b8 =
      t * (1385.0L + 3633.0L * t2 + 4095.0L * t4 + 1575.0L * t6) / (k8 * 40320.0L * m * nr7);
  const Extended latitude = phi - b2 * y2 + b4 * y4 - b6 * y6 + b8 * y8;

  const Extended c1 = 1.0L / (nr * c * k0);
  const Extended c3 = (1.0L + 2.0L * t2 + eta2) / (k3 * 6.0L * nr3 * c);
  const Extended c5 = (5.0L + 6.0L * eta2 + 28.0L * t2 - 3.0L * eta4 + 8.0L * t2 * eta2 +
                       24.0L * t4 - 4.0L * eta6 + 4.0L * t2 * eta4 + 24.0L * t2 * eta6) /
                      (k5 * 120.0L * nr5 * c);
  const Extended c7 =
      (61.0L + 662.0L * t2 + 1320.0L * t4 + 720.0L * t6) / (k7 * 5040.0L * nr7 * c);
  const Extended dl = c1 * y - c3 * y3 + c5 * y5 - c7 * y7;

  // Zone 32 gives (32 - 30.5) * 6 = 9°, strip 3 gives 3 * 3 = 9°.
  const Extended l0 =
      isUTM ? DegToRad((static_cast<Extended>(s) - 30.5L) * 6.0L) : DegToRad(3.0L * s);
  return {latitude, l0 + dl};
}

TCartesian GeoToCartesian(const TEllipsoid& ellipsoid, Extended longitude, Extended latitude,
                          Extended height) {
  const Extended a = ellipsoid.A;
  const Extended f = 1.0L / ellipsoid.InvF;
  const Extended b = (1.0L - f) * a;
  const Extended e = std::sqrt((a * a - b * b) / (a * a));
  const Extended es = e * std::sin(latitude);
  const Extended nr = a / std::sqrt(1.0L - es * es);
  return {std::cos(latitude) * (nr + height) * std::cos(longitude),
          std::cos(latitude) * (nr + height) * std::sin(longitude),
          ((1.0L - e * e) * nr + height) * std::sin(latitude)};
}

// Adds the seven parameters kept with the ellipsoid: shifts, rotations in arc seconds and scale in
// parts per million. The rotation matrix is the small-angle form, without sines or cosines.
TCartesian HelmertTransform(const TCartesian& point, const TEllipsoid& ellipsoid,
                            bool reverse) {
  Extended tX = ellipsoid.DX, tY = ellipsoid.DY, tZ = ellipsoid.DZ, s = ellipsoid.ScalePpm,
           rX = ellipsoid.RX, rY = ellipsoid.RY, rZ = ellipsoid.RZ;
  // Negating all seven parameters inverts the transformation to first order; products of the small
  // terms remain.
  if (reverse) {
    tX = -tX;
    tY = -tY;
    tZ = -tZ;
    s = -s;
    rX = -rX;
    rY = -rY;
    rZ = -rZ;
  }
  const Extended m = 1.0L + s * 0.000001L;
  rX = DegToRad(rX / 3600.0L);
  rY = DegToRad(rY / 3600.0L);
  rZ = DegToRad(rZ / 3600.0L);
  const Extended x = point.X, y = point.Y, z = point.Z;
  return {m * x + tX - rZ * y + rY * z, rZ * x + tY + m * y - rX * z,
          tZ - rY * x + rX * y + m * z};
}

// Latitude and height depend on each other, so each pass computes the height from the last
// latitude and then a new latitude from that height. Gives NaN in all three fields if the passes
// run out before the latitude settles to 1e-15 radians.
TGeodetic CartesianToGeo(const TEllipsoid& ellipsoid, const TCartesian& point) {
  const Extended a = ellipsoid.A;
  const Extended f = 1.0L / ellipsoid.InvF;
  const Extended b = (1.0L - f) * a;
  const Extended e = std::sqrt((a * a - b * b) / (a * a));

  const Extended lambda =
      point.X > 0.0L ? std::atan(point.Y / point.X) : std::atan2(point.Y, point.X);
  const Extended p = std::sqrt(point.X * point.X + point.Y * point.Y);
  Extended phi = std::atan(point.Z / p);
  Extended h = 0.0L;
  // At the earth's centre the starting value is 0 / 0, so the finite check skips the loop and the
  // result is NaN.
  for (int pass = 0; pass < kMaxLatitudePasses && std::isfinite(phi); ++pass) {
    const Extended previous = phi;
    const Extended es = e * std::sin(phi);
    const Extended nr = a / std::sqrt(1.0L - es * es);
    h = p / std::cos(phi) - nr;
    phi = std::atan(point.Z / (p * (1.0L - e * e * nr / (nr + h))));
    if (std::fabs(phi - previous) <= 1e-15L) return {phi, lambda, h};
  }
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  return {nan, nan, nan};
}

// Gives nothing for a name that ParseSystemName does not accept. X is the easting or longitude, Y
// the northing or latitude.
std::optional<TCoordinate> TransformToWGSGeo(const TCoordinate& point,
                                             std::string_view systemName) {
  const std::optional<TCoordinateSystem> system = ParseSystemName(systemName);
  if (!system) return std::nullopt;
  const bool isUtm = system->FirstStep == TFirstStep::UtmGrid;
  // The Swiss conversion returns here, so the Helmert steps below are not applied to it.
  if (system->FirstStep == TFirstStep::SwissGrid) {
    const TGeodetic swiss = SwissGridToGeo(point.X, point.Y, 0.0L);
    return TCoordinate{RadToDeg(swiss.Longitude), RadToDeg(swiss.Latitude)};
  }
  Extended lambda, phi;
  if (system->FirstStep == TFirstStep::Geographic) {
    lambda = DegToRad(point.X);
    phi = DegToRad(point.Y);
  } else {
    Extended e = point.X;
    // Completes a missing or shortened zone prefix. In zone 32, 500,000 becomes 32,500,000, and
    // 2,500,000 gains 30,000,000 to become the same; in zone 5, 5,500,000 gains 0. An easting of
    // ten million or more stays as given, so its own prefix sets the zone.
    if (isUtm) {
      if (e < 1000000.0L)
        e = system->Zone * 1000000.0L + e;
      else if (e < 10000000.0L)
        e = (system->Zone / 10) * 10000000.0L + e;
    }
    const TGeographic geo = reference::TMGridToGeo(system->Ellipsoid, isUtm, e, point.Y);
    phi = geo.Latitude;
    lambda = geo.Longitude;
  }
  // The first Helmert call undoes the source ellipsoid's parameters, the second applies those of
  // WGS84; swapping them would shift the wrong way. The point is taken at height 0, and the height
  // that comes out is dropped.
  if (system->DatumShift == TDatumShift::Helmert) {
    TCartesian p = reference::GeoToCartesian(system->Ellipsoid, lambda, phi, 0.0L);
    p = reference::HelmertTransform(p, system->Ellipsoid, true);
    p = reference::HelmertTransform(p, WGS84Ellipsoid, false);
    const TGeodetic shifted = reference::CartesianToGeo(WGS84Ellipsoid, p);
    lambda = shifted.Longitude;
    phi = shifted.Latitude;
  }
  return TCoordinate{RadToDeg(lambda), RadToDeg(phi)};
}

}  // namespace vectrail::reference
