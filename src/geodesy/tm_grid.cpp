// Inverse transverse Mercator projection by the footpoint latitude.
//
// Formulas: the meridian arc is Helmert's series in the third flattening n, to
// n⁵; Newton's method on it gives the footpoint latitude φf of the northing;
// the classical Gauss-Krüger series in the reduced easting y, to y⁸ for the
// latitude and y⁷ for the longitude, with t = tan φf and
// η² = e'² cos² φf, carry the footpoint to the point (the classical inverse
// series, as in DMA TM 8358.2, The Universal Grids, 1989).
//
// Deviations from a term-by-term evaluation, each moving a result by a few
// units in the last place at most (sine and cosine: sin_cos.cpp):
// - the ellipsoid's quantities are derived once per ellipsoid, not per point;
// - Newton's steps start from the footpoint series in the rectifying latitude
//   μ = arc / α (Snyder, Map Projections: A Working Manual, 1987, eq. 3-26,
//   with e₁ = n), good to about 10⁻¹³ rad, instead of from
//   arc / (A (1 − e²)); they end, at most six, once a step is below 10⁻⁹ rad;
// - the arc's sine series is summed by Clenshaw's recurrence from one sine and
//   cosine of 2φ (as GeographicLib does), and the meridian radius takes sin²φ
//   as (1 − cos 2φ) / 2 from that same cosine, so a Newton step costs one sine
//   and cosine;
// - the two series are summed by Horner's rule in the reduced easting
//   u = y / (k0 N) with B₂ₖ y²ᵏ = t (N / M) P₂ₖ u²ᵏ / (2k)! and
//   C₂ₖ₊₁ y²ᵏ⁺¹ = P₂ₖ₊₁ u²ᵏ⁺¹ / ((2k+1)! cos φf), P the polynomials in t and η;
//   divisions by N, M, k0 and the factorials become multiplications by
//   reciprocals (1 / N = W / A, 1 / M = W³ / (A (1 − e²)),
//   N / M = W² / (1 − e²)), leaving one division (by cos φf) a point;
// - the strip or zone number, E / 1,000,000 truncated toward zero, must fit a
//   32-bit signed integer: an easting beyond that (or not finite) has no
//   central meridian and yields NaN; within it the number stays an 80-bit
//   value, which saves a conversion.
#include "geodesy/tm_grid.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "geodesy/angles.h"
#include "geodesy/sin_cos.h"

namespace vectrail {
namespace {

constexpr Extended GaussKruegerScale = 1.0L;
constexpr Extended UtmScale = 0.9996L;
constexpr Extended InverseGaussKruegerScale = 1.0L / GaussKruegerScale;
constexpr Extended InverseUtmScale = 1.0L / UtmScale;
constexpr int FootpointNewtonSteps = 6;
// Newton's error squares with each step, times about e² / 2: after a step this
// small the next one would lie below 10⁻²⁰ rad, under the last place.
constexpr Extended SettledNewtonStep = 1e-9L;
constexpr Extended StripEastingUnit = 1000000.0L;  // the easting's millions number the strip
constexpr Extended CentralMeridianEasting = 500000.0L;
constexpr Extended GaussKruegerStripWidthDegrees = 3.0L;
constexpr Extended UtmZoneWidthDegrees = 6.0L;
constexpr Extended UtmZoneOfGreenwich = 30.5L;  // zones 30 and 31 meet at 0°
// The strip or zone number is a 32-bit signed integer.
constexpr Extended LowestStrip = std::numeric_limits<std::int32_t>::min();
constexpr Extended HighestStrip = std::numeric_limits<std::int32_t>::max();

constexpr int SeriesOrder = 8;

constexpr std::array<Extended, SeriesOrder + 1> MakeInverseFactorials() {
  std::array<Extended, SeriesOrder + 1> inverse{};
  Extended factorial = 1.0L;
  for (int k = 0; k <= SeriesOrder; ++k) {
    if (k > 0) factorial *= k;
    inverse[k] = 1.0L / factorial;
  }
  return inverse;
}
constexpr auto InverseFactorial = MakeInverseFactorials();

// W = √(1 − e² sin²φ).
Extended FactorW(const TTransverseMercatorQuantities& q, Extended sinSquared) {
  return std::sqrt(1.0L - q.E2 * sinSquared);
}

// Σ cₖ sin 2kφ (k = 1 to 4) by Clenshaw's recurrence in cos 2φ.
Extended SineSeries(const std::array<Extended, 4>& c, TSinCos doubleAngle) {
  const Extended x = 2.0L * doubleAngle.Cos;
  const Extended b4 = c[3];
  const Extended b3 = c[2] + x * b4;
  const Extended b2 = c[1] + x * b3 - b4;
  const Extended b1 = c[0] + x * b2 - b3;
  return b1 * doubleAngle.Sin;
}

Extended MeridianArcFromDoubleAngle(const TTransverseMercatorQuantities& q, Extended latitude,
                                    TSinCos doubleAngle) {
  return q.Alpha * latitude + SineSeries(q.ArcSines, doubleAngle);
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
  q.InverseA = 1.0L / a;
  q.InverseEquatorRadius = 1.0L / q.EquatorRadius;
  q.InverseOneMinusE2 = 1.0L / (1.0L - derived.E2);
  q.Alpha = a * ((1.0L - n) + 5.0L / 4.0L * (n2 - n3) + 81.0L / 64.0L * (n4 - n5));
  const Extended beta = 3.0L / 2.0L * a * ((n - n2) + 7.0L / 8.0L * (n3 - n4) + 55.0L / 64.0L * n5);
  const Extended gamma = 15.0L / 16.0L * a * ((n2 - n3) + 3.0L / 4.0L * (n4 - n5));
  const Extended delta = 35.0L / 48.0L * a * ((n3 - n4) + 11.0L / 16.0L * n5);
  const Extended epsilon = 315.0L / 512.0L * a * (n4 - n5);
  q.ArcSines = {-beta, gamma, -delta, epsilon};
  q.InverseAlpha = 1.0L / q.Alpha;
  q.FootpointSines = {3.0L / 2.0L * n - 27.0L / 32.0L * n3, 21.0L / 16.0L * n2 - 55.0L / 32.0L * n4,
                      151.0L / 96.0L * n3, 1097.0L / 512.0L * n4};
  return q;
}

Extended MeridianArc(const TTransverseMercatorQuantities& q, Extended latitude) {
  return MeridianArcFromDoubleAngle(q, latitude, SinCos(2.0L * latitude));
}

Extended MeridianRadius(const TTransverseMercatorQuantities& q, Extended latitude) {
  const Extended s = std::sin(latitude);
  const Extended w = FactorW(q, s * s);
  return q.EquatorRadius / (w * w * w);
}

Extended PrimeVerticalRadius(const TTransverseMercatorQuantities& q, Extended latitude) {
  const Extended s = std::sin(latitude);
  return q.A / FactorW(q, s * s);
}

TGeographic TMGridToGeo(const TTransverseMercatorQuantities& q, bool isUTM, Extended easting,
                        Extended northing) {
  const Extended inverseK0 = isUTM ? InverseUtmScale : InverseGaussKruegerScale;

  const Extended strip = std::trunc(easting / StripEastingUnit);
  if (!(strip >= LowestStrip && strip <= HighestStrip)) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    return {nan, nan};
  }
  const Extended y = (easting - CentralMeridianEasting) - strip * StripEastingUnit;

  // Footpoint latitude: the latitude whose meridian arc is the northing.
  const Extended arc = northing * inverseK0;
  const Extended rectifying = arc * q.InverseAlpha;
  Extended footpoint = rectifying + SineSeries(q.FootpointSines, SinCos(2.0L * rectifying));
  for (int pass = 0; pass < FootpointNewtonSteps; ++pass) {
    const TSinCos doubleAngle = SinCos(2.0L * footpoint);
    const Extended w = FactorW(q, (1.0L - doubleAngle.Cos) / 2.0L);
    // Divided by the meridian radius A (1 − e²) / W³.
    const Extended step = (arc - MeridianArcFromDoubleAngle(q, footpoint, doubleAngle)) *
                          (w * w * w) * q.InverseEquatorRadius;
    footpoint += step;
    if (std::fabs(step) <= SettledNewtonStep) break;
  }

  const TSinCos foot = SinCos(footpoint);
  const Extended w = FactorW(q, foot.Sin * foot.Sin);
  const Extended secant = 1.0L / foot.Cos;
  const Extended t = foot.Sin * secant;
  const Extended t2 = t * t;
  const Extended t4 = t2 * t2;
  const Extended t6 = t4 * t2;
  const Extended eta2 = foot.Cos * foot.Cos * q.SecondE2;
  const Extended eta4 = eta2 * eta2;
  const Extended eta6 = eta4 * eta2;
  const Extended eta8 = eta6 * eta2;
  const Extended radiusRatio = w * w * q.InverseOneMinusE2;  // N / M

  const Extended u = y * inverseK0 * w * q.InverseA;  // y / (k0 N)
  const Extended u2 = u * u;

  const Extended p4 = 5.0L + 3.0L * t2 + eta2 - 4.0L * eta4 - 9.0L * t2 * eta2;
  const Extended p6 = 61.0L + 90.0L * t2 + 46.0L * eta2 + 45.0L * t4 - 252.0L * t2 * eta2 -
                      3.0L * eta4 + 100.0L * eta6 - 66.0L * t2 * eta4 - 90.0L * t4 * eta2 +
                      88.0L * eta8 + 225.0L * t4 * eta4 + 84.0L * t2 * eta6 - 192.0L * t2 * eta8;
  const Extended p8 = 1385.0L + 3633.0L * t2 + 4095.0L * t4 + 1575.0L * t6;
  const Extended latitudeSeries =
      u2 * (InverseFactorial[2] -
            u2 * (p4 * InverseFactorial[4] -
                  u2 * (p6 * InverseFactorial[6] - u2 * p8 * InverseFactorial[8])));

  const Extended p3 = 1.0L + 2.0L * t2 + eta2;
  const Extended p5 = 5.0L + 6.0L * eta2 + 28.0L * t2 - 3.0L * eta4 + 8.0L * t2 * eta2 +
                      24.0L * t4 - 4.0L * eta6 + 4.0L * t2 * eta4 + 24.0L * t2 * eta6;
  const Extended p7 = 61.0L + 662.0L * t2 + 1320.0L * t4 + 720.0L * t6;
  const Extended longitudeSeries =
      u * (1.0L - u2 * (p3 * InverseFactorial[3] -
                        u2 * (p5 * InverseFactorial[5] - u2 * p7 * InverseFactorial[7])));

  const Extended centralMeridian =
      isUTM ? DegToRad((strip - UtmZoneOfGreenwich) * UtmZoneWidthDegrees)
            : DegToRad(GaussKruegerStripWidthDegrees * strip);

  TGeographic result;
  result.Latitude = footpoint - t * radiusRatio * latitudeSeries;
  result.Longitude = centralMeridian + secant * longitudeSeries;
  return result;
}

TGeographic TMGridToGeo(const TEllipsoid& ellipsoid, bool isUTM, Extended easting,
                        Extended northing) {
  return TMGridToGeo(MakeTransverseMercatorQuantities(ellipsoid), isUTM, easting, northing);
}

}  // namespace vectrail
