// Inverse transverse Mercator projection by the footpoint latitude.
//
// Formulas: the meridian arc is Helmert's series in the third flattening n, to
// n⁵; six fixed Newton steps on it give the footpoint latitude φf of the
// northing; the classical Gauss-Krüger series in the reduced easting y, to y⁸
// for the latitude and y⁷ for the longitude, with t = tan φf and
// η² = e'² cos² φf, carry the footpoint to the point (the classical inverse
// series, as in DMA TM 8358.2, The Universal Grids, 1989).
//
// Deviations from a term-by-term evaluation, each moving a result by a few
// units in the last place at most:
// - the ellipsoid's quantities are derived once per ellipsoid, not per point;
// - the arc's sine series is summed by Clenshaw's recurrence from one sine and
//   cosine of 2φ (as GeographicLib does), and the radii take sin²φ as
//   (1 − cos 2φ) / 2 from that same cosine, so a Newton step costs one sine
//   and cosine;
// - the strip or zone number, E / 1,000,000 truncated toward zero, stays an
//   80-bit integral value instead of a 32-bit integer, so that no easting
//   overflows it.
#include "geodesy/tm_grid.h"

#include <cmath>

#include "geodesy/angles.h"
#include "geodesy/sin_cos.h"

namespace vectrail {
namespace {

constexpr Extended GaussKruegerScale = 1.0L;
constexpr Extended UtmScale = 0.9996L;
constexpr int FootpointNewtonSteps = 6;
constexpr Extended StripEastingUnit = 1000000.0L;  // the easting's millions number the strip
constexpr Extended CentralMeridianEasting = 500000.0L;
constexpr Extended GaussKruegerStripWidthDegrees = 3.0L;
constexpr Extended UtmZoneWidthDegrees = 6.0L;
constexpr Extended UtmZoneOfGreenwich = 30.5L;  // zones 30 and 31 meet at 0°

// W = √(1 − e² sin²φ).
Extended FactorW(const TTransverseMercatorQuantities& q, Extended sinSquared) {
  return std::sqrt(1.0L - q.E2 * sinSquared);
}

Extended MeridianRadiusFromW(const TTransverseMercatorQuantities& q, Extended w) {
  return q.EquatorRadius / (w * w * w);
}

// α·φ + Σ c_k sin 2kφ with c = (−β, γ, −δ, ε), by Clenshaw's recurrence in
// cos 2φ.
Extended MeridianArcFromDoubleAngle(const TTransverseMercatorQuantities& q, Extended latitude,
                                    TSinCos doubleAngle) {
  const Extended x = 2.0L * doubleAngle.Cos;
  const Extended b4 = q.Epsilon;
  const Extended b3 = -q.Delta + x * b4;
  const Extended b2 = q.Gamma + x * b3 - b4;
  const Extended b1 = -q.Beta + x * b2 - b3;
  return q.Alpha * latitude + b1 * doubleAngle.Sin;
}

}  // namespace

TTransverseMercatorQuantities MakeTransverseMercatorQuantities(const TEllipsoid& ellipsoid) {
  const TEllipsoidQuantities derived = DeriveQuantities(ellipsoid);
  const Extended a = ellipsoid.A;
  const Extended n = derived.N;
  const Extended n2 = n * n;
  const Extended n3 = n2 * n;
  const Extended n4 = n3 * n;
  const Extended n5 = n4 * n;

  TTransverseMercatorQuantities q;
  q.A = a;
  q.E2 = derived.E2;
  q.SecondE2 = derived.SecondE2;
  q.EquatorRadius = a * (1.0L - derived.E2);
  q.Alpha = a * ((1.0L - n) + 5.0L / 4.0L * (n2 - n3) + 81.0L / 64.0L * (n4 - n5));
  q.Beta = 3.0L / 2.0L * a * ((n - n2) + 7.0L / 8.0L * (n3 - n4) + 55.0L / 64.0L * n5);
  q.Gamma = 15.0L / 16.0L * a * ((n2 - n3) + 3.0L / 4.0L * (n4 - n5));
  q.Delta = 35.0L / 48.0L * a * ((n3 - n4) + 11.0L / 16.0L * n5);
  q.Epsilon = 315.0L / 512.0L * a * (n4 - n5);
  return q;
}

Extended MeridianArc(const TTransverseMercatorQuantities& q, Extended latitude) {
  return MeridianArcFromDoubleAngle(q, latitude, SinCos(2.0L * latitude));
}

Extended MeridianRadius(const TTransverseMercatorQuantities& q, Extended latitude) {
  const Extended s = std::sin(latitude);
  return MeridianRadiusFromW(q, FactorW(q, s * s));
}

Extended PrimeVerticalRadius(const TTransverseMercatorQuantities& q, Extended latitude) {
  const Extended s = std::sin(latitude);
  return q.A / FactorW(q, s * s);
}

TGeographic TMGridToGeo(const TTransverseMercatorQuantities& q, bool isUTM, Extended easting,
                        Extended northing) {
  const Extended k0 = isUTM ? UtmScale : GaussKruegerScale;

  // Footpoint latitude: the latitude whose meridian arc is the northing.
  const Extended arc = northing / k0;
  Extended footpoint = arc / q.EquatorRadius;
  for (int step = 0; step < FootpointNewtonSteps; ++step) {
    const TSinCos doubleAngle = SinCos(2.0L * footpoint);
    const Extended sinSquared = (1.0L - doubleAngle.Cos) / 2.0L;
    footpoint += (arc - MeridianArcFromDoubleAngle(q, footpoint, doubleAngle)) /
                 MeridianRadiusFromW(q, FactorW(q, sinSquared));
  }

  const TSinCos foot = SinCos(footpoint);
  const Extended w = FactorW(q, foot.Sin * foot.Sin);
  const Extended m = MeridianRadiusFromW(q, w);
  const Extended nr = q.A / w;
  const Extended c = foot.Cos;
  const Extended t = foot.Sin / foot.Cos;
  const Extended t2 = t * t;
  const Extended t4 = t2 * t2;
  const Extended t6 = t4 * t2;
  const Extended eta2 = c * c * q.SecondE2;
  const Extended eta4 = eta2 * eta2;
  const Extended eta6 = eta4 * eta2;
  const Extended eta8 = eta6 * eta2;

  const Extended strip = std::trunc(easting / StripEastingUnit);
  const Extended y = (easting - CentralMeridianEasting) - strip * StripEastingUnit;

  const Extended k2 = k0 * k0;
  const Extended k3 = k2 * k0;
  const Extended k4 = k2 * k2;
  const Extended k5 = k4 * k0;
  const Extended k6 = k4 * k2;
  const Extended k7 = k6 * k0;
  const Extended k8 = k4 * k4;
  const Extended nr3 = nr * nr * nr;
  const Extended nr5 = nr3 * nr * nr;
  const Extended nr7 = nr5 * nr * nr;

  const Extended b2 = t / (k2 * 2.0L * m * nr);
  const Extended b4 = t * (5.0L + 3.0L * t2 + eta2 - 4.0L * eta4 - 9.0L * t2 * eta2) /
                      (k4 * 24.0L * m * nr3);
  const Extended b6 =
      t *
      (61.0L + 90.0L * t2 + 46.0L * eta2 + 45.0L * t4 - 252.0L * t2 * eta2 - 3.0L * eta4 +
       100.0L * eta6 - 66.0L * t2 * eta4 - 90.0L * t4 * eta2 + 88.0L * eta8 +
       225.0L * t4 * eta4 + 84.0L * t2 * eta6 - 192.0L * t2 * eta8) /
      (k6 * 720.0L * m * nr5);
  const Extended b8 =
      t * (1385.0L + 3633.0L * t2 + 4095.0L * t4 + 1575.0L * t6) / (k8 * 40320.0L * m * nr7);

  const Extended c1 = 1.0L / (nr * c * k0);
  const Extended c3 = (1.0L + 2.0L * t2 + eta2) / (k3 * 6.0L * nr3 * c);
  const Extended c5 = (5.0L + 6.0L * eta2 + 28.0L * t2 - 3.0L * eta4 + 8.0L * t2 * eta2 +
                       24.0L * t4 - 4.0L * eta6 + 4.0L * t2 * eta4 + 24.0L * t2 * eta6) /
                      (k5 * 120.0L * nr5 * c);
  const Extended c7 =
      (61.0L + 662.0L * t2 + 1320.0L * t4 + 720.0L * t6) / (k7 * 5040.0L * nr7 * c);

  const Extended y2 = y * y;
  const Extended y3 = y2 * y;
  const Extended y4 = y2 * y2;
  const Extended y5 = y4 * y;
  const Extended y6 = y4 * y2;
  const Extended y7 = y6 * y;
  const Extended y8 = y4 * y4;

  const Extended centralMeridian =
      isUTM ? DegToRad((strip - UtmZoneOfGreenwich) * UtmZoneWidthDegrees)
            : DegToRad(GaussKruegerStripWidthDegrees * strip);

  TGeographic result;
  result.Latitude = footpoint - b2 * y2 + b4 * y4 - b6 * y6 + b8 * y8;
  result.Longitude = centralMeridian + (c1 * y - c3 * y3 + c5 * y5 - c7 * y7);
  return result;
}

TGeographic TMGridToGeo(const TEllipsoid& ellipsoid, bool isUTM, Extended easting,
                        Extended northing) {
  return TMGridToGeo(MakeTransverseMercatorQuantities(ellipsoid), isUTM, easting, northing);
}

}  // namespace vectrail
