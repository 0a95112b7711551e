// The steps of the datum shift through earth-centred cartesian coordinates,
// written once over the scalar type: the 80-bit evaluation (datum_shift.cpp)
// and the double fast path (gauss_krueger_double.cpp) instantiate the same
// steps.
//
// Formulas: geographic to cartesian and the fixed-point iteration of the
// latitude back from cartesian are the classical ones (Heiskanen & Moritz,
// Physical Geodesy, 1967, chapter 5); the seven-parameter transformation is the
// small-angle similarity transformation in the position-vector convention
// (EPSG method 1033), its rotations not multiplied by the scale.
//
// Deviations from a literal evaluation:
// - the ellipsoid's quantities and the parameters in radians are derived once
//   per ellipsoid, not per point, in 80 bits; the double path takes them
//   rounded to double once;
// - the latitude iteration runs on t = tan φ, its step
//   φ ← arctan(Z / (p (1 − e² N / (N + h)))) with N + h = p / cos φ rewritten
//   as t ← Z r / (p r − e² a) with r = √(1 + (1 − e²) t²): one square root,
//   one division and no trigonometric function a pass, one arctangent at the
//   end; two passes are compared by |tan(φ − φprev)| = |t − tprev| /
//   (1 + t·tprev), which equals |φ − φprev| at the tolerance;
// - the iteration starts from arctan(Z / (p (1 − e²))), the latitude of a
//   point on the surface, instead of arctan(Z / p): near the surface, where all
//   transformed points lie, it settles in five passes instead of seven, on the
//   same latitude to about 10⁻¹⁷ rad.
// The loop around the iteration's steps is each path's own: the 80-bit one
// runs a point at a time, the double one two side by side.
#pragma once

#include <cmath>
#include <type_traits>

#include "geodesy/extended.h"
#include "geodesy/sin_cos.h"
#include "geodesy/transform_scalar.h"

namespace vectrail {

// Metres; X towards latitude 0° longitude 0°, Y towards 0° 90° east, Z north.
template <TransformScalar T>
struct TCartesianOf {
  T X = 0;
  T Y = 0;
  T Z = 0;
};

// What the conversions between geographic and cartesian coordinates need of
// one ellipsoid.
template <TransformScalar T>
struct TGeocentricQuantitiesOf {
  T A = 0;
  T E = 0;   // first eccentricity, from the two axes
  T E2 = 0;  // its square
  T OneMinusE2 = 0;
  T E2A = 0;  // e² · A
};

// The seven parameters ready to apply: metres, a scale factor, radians.
template <TransformScalar T>
struct THelmertParametersOf {
  T TX = 0;
  T TY = 0;
  T TZ = 0;
  T Scale = 1;
  T RX = 0;
  T RY = 0;
  T RZ = 0;
};

// The quantities derived in 80 bits, each rounded to To once: the double
// path's constants.
template <TransformScalar To>
inline TGeocentricQuantitiesOf<To> RoundedTo(const TGeocentricQuantitiesOf<Extended>& q) {
  const auto r = [](Extended value) { return static_cast<To>(value); };
  return {r(q.A), r(q.E), r(q.E2), r(q.OneMinusE2), r(q.E2A)};
}

template <TransformScalar To>
inline THelmertParametersOf<To> RoundedTo(const THelmertParametersOf<Extended>& p) {
  const auto r = [](Extended value) { return static_cast<To>(value); };
  return {r(p.TX), r(p.TY), r(p.TZ), r(p.Scale), r(p.RX), r(p.RY), r(p.RZ)};
}

// Real points need about seven passes of the latitude iteration; a point that
// has not settled after this many never will.
inline constexpr int kMaxLatitudePasses = 100;

// The latitude iteration stops once two passes agree this closely (radians).
inline constexpr Extended kLatitudeTolerance = 1e-15L;
template <TransformScalar T>
inline constexpr T kLatitudeToleranceIn = static_cast<T>(kLatitudeTolerance);
static_assert(kLatitudeToleranceIn<double> == 1e-15);

template <TransformScalar T>
inline TCartesianOf<T> GeoToCartesian(const TGeocentricQuantitiesOf<T>& q,
                                      std::type_identity_t<T> longitude,
                                      std::type_identity_t<T> latitude,
                                      std::type_identity_t<T> height) {
  const TSinCosOf<T> phi = SinCosOf<T>(latitude);
  const TSinCosOf<T> lambda = SinCosOf<T>(longitude);
  const T eSinPhi = q.E * phi.Sin;
  const T nr = q.A / std::sqrt(1 - eSinPhi * eSinPhi);
  TCartesianOf<T> point;
  point.X = phi.Cos * (nr + height) * lambda.Cos;
  point.Y = phi.Cos * (nr + height) * lambda.Sin;
  point.Z = ((1 - q.E2) * nr + height) * phi.Sin;
  return point;
}

template <TransformScalar T>
inline TCartesianOf<T> HelmertTransform(const TCartesianOf<T>& point,
                                        const THelmertParametersOf<T>& p) {
  const T m = p.Scale;
  TCartesianOf<T> result;
  result.X = m * point.X + p.TX - p.RZ * point.Y + p.RY * point.Z;
  result.Y = p.RZ * point.X + p.TY + m * point.Y - p.RX * point.Z;
  result.Z = p.TZ - p.RY * point.X + p.RX * point.Y + m * point.Z;
  return result;
}

// p = √(X² + Y²), the distance from the earth's axis.
template <TransformScalar T>
inline T AxisDistance(const TCartesianOf<T>& point) {
  return std::sqrt(point.X * point.X + point.Y * point.Y);
}

// The iteration's start: tan φ, exact on the ellipsoid's surface.
template <TransformScalar T>
inline T FirstTanLatitude(const TGeocentricQuantitiesOf<T>& q, T p, T z) {
  return z / (p * q.OneMinusE2);
}

// One pass: tan φ from the previous pass's.
template <TransformScalar T>
inline T NextTanLatitude(const TGeocentricQuantitiesOf<T>& q, T p, T z, T previous) {
  const T root = std::sqrt(1 + q.OneMinusE2 * previous * previous);
  return z * root / (p * root - q.E2A);
}

template <TransformScalar T>
inline bool TanLatitudesAgree(T next, T previous) {
  return std::fabs(next - previous) <= kLatitudeToleranceIn<T> * (1 + next * previous);
}

}  // namespace vectrail
