// Inverse transverse Mercator projection by the footpoint latitude, in 80
// bits: the ellipsoid's quantities, and the strip or zone rule around the
// steps of tm_grid_series.h (which has the formulas' sources and the
// deviations they share with the double path).
//
// Formulas of this file's own: Helmert's series of the meridian arc in the
// third flattening n, to n⁵, and the footpoint series in the rectifying
// latitude (Snyder, Map Projections: A Working Manual, 1987, eq. 3-26, with
// e₁ = n), their coefficients derived from n once per ellipsoid.
//
// Deviation of this file's own: the strip or zone number, E / 1,000,000
// truncated toward zero, must fit a 32-bit signed integer: an easting beyond
// that (or not finite) has no central meridian and yields NaN; within it the
// number stays an 80-bit value, which saves a conversion.
#include "geodesy/tm_grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vectrail {
namespace {

constexpr Extended kGaussKruegerScale = 1.0L;
constexpr Extended kUtmScale = 0.9996L;
constexpr Extended kInverseGaussKruegerScale = 1.0L / kGaussKruegerScale;
constexpr Extended kInverseUtmScale = 1.0L / kUtmScale;
// The strip or zone number is a 32-bit signed integer.
constexpr Extended kLowestStrip = std::numeric_limits<std::int32_t>::min();
constexpr Extended kHighestStrip = std::numeric_limits<std::int32_t>::max();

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
  const Extended beta =
      3.0L / 2.0L * a * ((n - n2) + 7.0L / 8.0L * (n3 - n4) + 55.0L / 64.0L * n5);
  const Extended gamma = 15.0L / 16.0L * a * ((n2 - n3) + 3.0L / 4.0L * (n4 - n5));
  const Extended delta = 35.0L / 48.0L * a * ((n3 - n4) + 11.0L / 16.0L * n5);
  const Extended epsilon = 315.0L / 512.0L * a * (n4 - n5);
  q.ArcSines = {-beta, gamma, -delta, epsilon};
  q.InverseAlpha = 1.0L / q.Alpha;
  q.FootpointSines = {3.0L / 2.0L * n - 27.0L / 32.0L * n3,
                      21.0L / 16.0L * n2 - 55.0L / 32.0L * n4, 151.0L / 96.0L * n3,
                      1097.0L / 512.0L * n4};
  return q;
}

TGeographic TMGridToGeo(const TTransverseMercatorQuantities& q, bool isUTM, Extended easting,
                        Extended northing) {
  const Extended strip = std::trunc(easting / kStripEastingUnit<Extended>);
  if (!(strip >= kLowestStrip && strip <= kHighestStrip)) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    return {nan, nan};
  }
  const Extended y =
      (easting - kCentralMeridianEasting<Extended>)-strip * kStripEastingUnit<Extended>;
  const Extended inverseK0 = isUTM ? kInverseUtmScale : kInverseGaussKruegerScale;
  const TGeographic reduced = ReducedGridToGeo(q, y * inverseK0, northing * inverseK0);
  return {reduced.Latitude, CentralMeridian(isUTM, strip) + reduced.Longitude};
}

TGeographic TMGridToGeo(const TEllipsoid& ellipsoid, bool isUTM, Extended easting,
                        Extended northing) {
  return TMGridToGeo(MakeTransverseMercatorQuantities(ellipsoid), isUTM, easting, northing);
}

}  // namespace vectrail
