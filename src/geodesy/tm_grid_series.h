// The inverse transverse Mercator projection by the footpoint latitude,
// written once over the scalar type (as GeographicLib writes its series over
// `real`): the 80-bit evaluation (tm_grid.cpp) and the double fast path
// (gauss_krueger_double.cpp) instantiate the same steps.
//
// Formulas: the meridian arc is Helmert's series in the third flattening n, to
// n⁵; Newton's method on it gives the footpoint latitude φf of the northing;
// the classical Gauss-Krüger series in the reduced easting y, to y⁸ for the
// latitude and y⁷ for the longitude, with t = tan φf and
// η² = e'² cos² φf, carry the footpoint to the point (the classical inverse
// series, as in DMA TM 8358.2, The Universal Grids, 1989).
//
// Deviations from a term-by-term evaluation, each moving a result by a few
// units in the last place at most (sine and cosine: sin_cos.h):
// - the ellipsoid's quantities are derived once per ellipsoid, not per point,
//   in 80 bits; the double path takes them rounded to double once;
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
//   N / M = W² / (1 − e²)), leaving one division (by cos φf) a point.
// Integer literals in the formulas convert to T exactly; every other constant
// is rounded to T once, and for double equals the double literal it stands
// for (checked below), so that both instantiations are the evaluations the
// error bound in gauss_krueger_double.cpp was derived for.
#pragma once

#include <array>
#include <cmath>
#include <type_traits>

#include "geodesy/angles.h"
#include "geodesy/extended.h"
#include "geodesy/geographic.h"
#include "geodesy/sin_cos.h"
#include "geodesy/transform_scalar.h"

namespace vectrail {

// What the inversion needs of one ellipsoid; the same for every point.
template <TransformScalar T>
struct TTransverseMercatorQuantitiesOf {
  T A = 0;
  T E2 = 0;             // first eccentricity squared
  T SecondE2 = 0;       // second eccentricity squared
  T EquatorRadius = 0;  // A · (1 − e²), the meridian radius at the equator
  T InverseA = 0;
  T InverseEquatorRadius = 0;
  T InverseOneMinusE2 = 0;
  // The meridian arc α·φ − β·sin 2φ + γ·sin 4φ − δ·sin 6φ + ε·sin 8φ, metres:
  // α, and the sines' coefficients (−β, γ, −δ, ε).
  T Alpha = 0;
  std::array<T, 4> ArcSines{};
  // The footpoint latitude from the rectifying latitude μ = arc / α:
  // μ + Σ dₖ sin 2kμ, the coefficients dₖ.
  T InverseAlpha = 0;
  std::array<T, 4> FootpointSines{};
};

// The quantities derived in 80 bits, each rounded to To once: the double
// path's constants.
template <TransformScalar To>
inline TTransverseMercatorQuantitiesOf<To> RoundedTo(
    const TTransverseMercatorQuantitiesOf<Extended>& q) {
  const auto r = [](Extended value) { return static_cast<To>(value); };
  const auto rs = [&r](const std::array<Extended, 4>& c) {
    return std::array<To, 4>{r(c[0]), r(c[1]), r(c[2]), r(c[3])};
  };
  return {r(q.A),
          r(q.E2),
          r(q.SecondE2),
          r(q.EquatorRadius),
          r(q.InverseA),
          r(q.InverseEquatorRadius),
          r(q.InverseOneMinusE2),
          r(q.Alpha),
          rs(q.ArcSines),
          r(q.InverseAlpha),
          rs(q.FootpointSines)};
}

// The easting's millions number the strip (Gauss-Krüger) or zone (UTM), with
// 500,000 on the central meridian.
template <TransformScalar T>
inline constexpr T kStripEastingUnit = 1000000;
template <TransformScalar T>
inline constexpr T kCentralMeridianEasting = 500000;

template <TransformScalar T>
inline T CentralMeridian(bool isUTM, T strip) {
  constexpr T gaussKruegerStripWidthDegrees = 3;
  constexpr T utmZoneWidthDegrees = 6;
  constexpr T utmZoneOfGreenwich = static_cast<T>(30.5L);  // zones 30 and 31 meet at 0°
  return isUTM ? DegToRadIn<T>((strip - utmZoneOfGreenwich) * utmZoneWidthDegrees)
               : DegToRadIn<T>(gaussKruegerStripWidthDegrees * strip);
}

inline constexpr int kFootpointNewtonSteps = 6;
// Newton's error squares with each step, times about e² / 2: after a step this
// small the next one would lie below 10⁻²⁰ rad, under the last place.
template <TransformScalar T>
inline constexpr T kSettledNewtonStep = static_cast<T>(1e-9L);
static_assert(kSettledNewtonStep<double> == 1e-9);

inline constexpr int kInverseSeriesOrder = 8;

// 1 / k!, each rounded to T once.
template <TransformScalar T>
constexpr std::array<T, kInverseSeriesOrder + 1> MakeInverseFactorials() {
  std::array<T, kInverseSeriesOrder + 1> inverse{};
  T factorial = 1;
  for (int k = 0; k <= kInverseSeriesOrder; ++k) {
    if (k > 0) factorial *= k;
    inverse[k] = 1 / factorial;
  }
  return inverse;
}
template <TransformScalar T>
inline constexpr auto kInverseFactorial = MakeInverseFactorials<T>();

// W = √(1 − e² sin²φ).
template <TransformScalar T>
inline T FactorW(const TTransverseMercatorQuantitiesOf<T>& q, T sinSquared) {
  return std::sqrt(1 - q.E2 * sinSquared);
}

// Σ cₖ sin 2kφ (k = 1 to 4) by Clenshaw's recurrence in cos 2φ.
template <TransformScalar T>
inline T SineSeries(const std::array<T, 4>& c, TSinCosOf<T> doubleAngle) {
  const T x = 2 * doubleAngle.Cos;
  const T b4 = c[3];
  const T b3 = c[2] + x * b4;
  const T b2 = c[1] + x * b3 - b4;
  const T b1 = c[0] + x * b2 - b3;
  return b1 * doubleAngle.Sin;
}

template <TransformScalar T>
inline T MeridianArcFromDoubleAngle(const TTransverseMercatorQuantitiesOf<T>& q, T latitude,
                                    TSinCosOf<T> doubleAngle) {
  return q.Alpha * latitude + SineSeries(q.ArcSines, doubleAngle);
}

// Functions of a latitude in radians, in metres.
template <TransformScalar T>
inline T MeridianArc(const TTransverseMercatorQuantitiesOf<T>& q,
                     std::type_identity_t<T> latitude) {
  return MeridianArcFromDoubleAngle(q, latitude, SinCosOf<T>(2 * latitude));
}

// The latitude whose meridian arc is `arc`.
template <TransformScalar T>
inline T FootpointLatitude(const TTransverseMercatorQuantitiesOf<T>& q, T arc) {
  const T rectifying = arc * q.InverseAlpha;
  T footpoint = rectifying + SineSeries(q.FootpointSines, SinCosOf<T>(2 * rectifying));
  for (int pass = 0; pass < kFootpointNewtonSteps; ++pass) {
    const TSinCosOf<T> doubleAngle = SinCosOf<T>(2 * footpoint);
    const T w = FactorW(q, (1 - doubleAngle.Cos) / 2);
    // Divided by the meridian radius A (1 − e²) / W³.
    const T step = (arc - MeridianArcFromDoubleAngle(q, footpoint, doubleAngle)) * (w * w * w) *
                   q.InverseEquatorRadius;
    footpoint += step;
    if (std::fabs(step) <= kSettledNewtonStep<T>) break;
  }
  return footpoint;
}

// What the two series take of the footpoint: t = tan φf and η² = e'² cos² φf
// in the powers they use.
template <TransformScalar T>
struct TFootpointPowersOf {
  T T2, T4, T6;
  T Eta2, Eta4, Eta6, Eta8;
};

template <TransformScalar T>
inline TFootpointPowersOf<T> FootpointPowers(T t, T eta2) {
  const T t2 = t * t;
  const T t4 = t2 * t2;
  const T eta4 = eta2 * eta2;
  const T eta6 = eta4 * eta2;
  return {t2, t4, t4 * t2, eta2, eta4, eta6, eta6 * eta2};
}

// Σ P₂ₖ u²ᵏ / (2k)! (k = 1 to 4), the latitude's series without t (N / M).
template <TransformScalar T>
inline T LatitudeSeries(const TFootpointPowersOf<T>& f, T u2) {
  const T p4 = 5 + 3 * f.T2 + f.Eta2 - 4 * f.Eta4 - 9 * f.T2 * f.Eta2;
  const T p6 = 61 + 90 * f.T2 + 46 * f.Eta2 + 45 * f.T4 - 252 * f.T2 * f.Eta2 - 3 * f.Eta4 +
               100 * f.Eta6 - 66 * f.T2 * f.Eta4 - 90 * f.T4 * f.Eta2 + 88 * f.Eta8 +
               225 * f.T4 * f.Eta4 + 84 * f.T2 * f.Eta6 - 192 * f.T2 * f.Eta8;
  const T p8 = 1385 + 3633 * f.T2 + 4095 * f.T4 + 1575 * f.T6;
  const auto& inverse = kInverseFactorial<T>;
  return u2 *
         (inverse[2] - u2 * (p4 * inverse[4] - u2 * (p6 * inverse[6] - u2 * p8 * inverse[8])));
}

// Σ P₂ₖ₊₁ u²ᵏ⁺¹ / (2k+1)! (k = 0 to 3), the longitude's series without sec φf.
template <TransformScalar T>
inline T LongitudeSeries(const TFootpointPowersOf<T>& f, T u, T u2) {
  const T p3 = 1 + 2 * f.T2 + f.Eta2;
  const T p5 = 5 + 6 * f.Eta2 + 28 * f.T2 - 3 * f.Eta4 + 8 * f.T2 * f.Eta2 + 24 * f.T4 -
               4 * f.Eta6 + 4 * f.T2 * f.Eta4 + 24 * f.T2 * f.Eta6;
  const T p7 = 61 + 662 * f.T2 + 1320 * f.T4 + 720 * f.T6;
  const auto& inverse = kInverseFactorial<T>;
  return u * (1 - u2 * (p3 * inverse[3] - u2 * (p5 * inverse[5] - u2 * p7 * inverse[7])));
}

// The point whose easting from the central meridian is y and whose northing
// is N, both divided by the scale k0 (the arc of the footpoint is N / k0): its
// latitude, and its longitude east of the central meridian.
template <TransformScalar T>
inline TGeographicOf<T> ReducedGridToGeo(const TTransverseMercatorQuantitiesOf<T>& q, T yOverK0,
                                         T arc) {
  const T footpoint = FootpointLatitude(q, arc);
  const TSinCosOf<T> foot = SinCosOf<T>(footpoint);
  const T w = FactorW(q, foot.Sin * foot.Sin);
  const T secant = 1 / foot.Cos;
  const T t = foot.Sin * secant;
  const TFootpointPowersOf<T> powers = FootpointPowers(t, foot.Cos * foot.Cos * q.SecondE2);
  const T radiusRatio = w * w * q.InverseOneMinusE2;  // N / M
  const T u = yOverK0 * w * q.InverseA;               // y / (k0 N)
  const T u2 = u * u;
  return {footpoint - t * radiusRatio * LatitudeSeries(powers, u2),
          secant * LongitudeSeries(powers, u, u2)};
}

}  // namespace vectrail
