// Gauss-Krüger (Bessel 1841, old German datum) to WGS84 in 64-bit floats.
//
// Formulas: those of the 80-bit evaluation, from the same source: the
// templates of tm_grid_series.h (footpoint by the rectifying-latitude series
// and Newton's steps on the meridian arc, the inverse series by Horner's
// rule) and datum_shift_steps.h (geographic to cartesian, the seven-parameter
// step, the steps of the latitude iteration on tan φ) instantiated for
// double, with the same stopping rules. Deviations: every value is a double;
// sine, cosine and arctangents are glibc's double functions; the ellipsoid's
// quantities and the constants are the 80-bit ones rounded to double once;
// the strip is found exactly (1. below) and limited to 1 to 60; the latitude
// iterations of two points run side by side.
//
// Why: the x87 divisions, square roots and arctangents of the 80-bit path
// form long serial chains; the double path is several times faster. Its
// result is used only where it prints like the 80-bit result: a caller
// rounding to d decimals takes it when no rounding boundary (a half unit of
// the d-th decimal, or zero) lies within kDoublePathBoundDegrees of it, and
// computes the point again in 80 bits otherwise. For nine decimals that is
// 2 · 10⁻¹¹ / 10⁻⁹, about 2 % of the coordinates.
//
// The bound. u = 2⁻⁵³ is the unit roundoff of double, U = 2⁻⁶⁴ that of the
// 80-bit evaluation. Both paths evaluate the same function F of the input;
// they differ by their rounding errors, the rounding of the constants to
// double (relative u each) and the stopping of the two iterations:
//  - Newton's steps stop below 10⁻⁹ rad; the next step would change φf by
//    about e²/2 · step² < 10⁻²⁰ rad. The latitude iteration stops when two
//    passes agree to 10⁻¹⁵ (1 + t²) in tan φ; it contracts by about
//    e⁴ h / (2N) < 10⁻⁸ a pass for the heights of at most 1 km that the datum
//    shift gives, so the stopped value lies within 10⁻²² of the fixed point.
//    Both are far below the rounding errors below.
// Errors of the double path, in the range accepted (strips 1 to 60, northing
// 0 to 8,000 km so that φ < 73°, t = tan φ < 3.3, sec φ < 3.4; reduced
// easting |y| ≤ 500 km; the input is a double and so exact in both paths):
//  1. Strip and reduced easting: the strip is corrected until
//     0 ≤ E − s · 10⁶ < 10⁶ holds exactly, so both paths take the same s; y =
//     E − (s · 10⁶ + 5 · 10⁵) is exact (a multiple of ulp(E) ≥ 2⁻³³ below
//     2¹⁹ in magnitude).
//  2. Footpoint latitude φf < 1.3 rad. After the Newton step, the error of
//     the starting value is gone to second order; what is left is the error
//     of the step itself: the arc α φ + Σ (α ≈ 6.37 · 10⁶ m, |α φ| < 8.3 · 10⁶
//     m) to about 4u relative, 8.3e6 · 4.4e-16 = 3.7 · 10⁻⁹ m, divided by the
//     meridian radius (> 6.33 · 10⁶ m): 5.8 · 10⁻¹⁶ rad; the rounding of α
//     (u relative) moves φf by at most u · φf = 1.5 · 10⁻¹⁶; the addition of
//     the step, 1.5 · 10⁻¹⁶. |δφf| ≤ 9 · 10⁻¹⁶ rad.
//  3. The series. φ = φf − t (N/M) u² (…) and Δλ = sec φf · u (…) with
//     u = y / N < 0.08. The latitude correction is below t u² / 2 < 0.011 rad
//     and its own rounding, some 30 operations, at most 30u relative:
//     3.7 · 10⁻¹⁷. Its derivative by φf is below (1 + t²) u² < 0.08, so δφf
//     passes with a factor below 1.1. Δλ < sec φf · u < 0.27 rad; its
//     rounding < 30u · 0.27 = 9 · 10⁻¹⁶; its derivative by φf is Δλ tan φf <
//     0.9. The central meridian 3s · π/180 < π with π rounded: 4u · π =
//     1.4 · 10⁻¹⁵; the sum λ = L0 + Δλ < π + 0.27: 4 · 10⁻¹⁶.
//     |δφ| ≤ 1.1 · 10⁻¹⁵, |δλ| ≤ 3.5 · 10⁻¹⁵ rad.
//  4. To cartesian (N < 6.4 · 10⁶ m): each coordinate is a product of four
//     or five factors, each correct to 2u (sine and cosine within one ulp,
//     the square root and division within half an ulp each), so within
//     12u · 6.4e6 = 8.5 · 10⁻⁹ m; the angle errors add 6.4e6 · (|δφ| + |δλ|)
//     = 3 · 10⁻⁸ m. |δX|, |δY|, |δZ| ≤ 4 · 10⁻⁸ m.
//  5. The seven-parameter step adds four roundings of 6.4 · 10⁶ m values,
//     4u · 6.4e6 = 2.8 · 10⁻⁹ m, and the scale rounded: u · 6.4e6; it carries
//     the errors with a factor 1 + 10⁻⁵. |δX|, |δY|, |δZ| ≤ 5 · 10⁻⁸ m.
//  6. Back to geographic. The longitude arctan(Y/X) moves by at most
//     (|δX| + |δY|) / p with p = √(X² + Y²) > 1.8 · 10⁶ m at 73°: 5.6 · 10⁻¹⁴
//     rad, plus an ulp of atan2, 4.4 · 10⁻¹⁶. The latitude moves by at most
//     (|δp| + |δZ|) / (M (1 − e²)) ≤ 10⁻⁷ / 6.3e6 = 1.6 · 10⁻¹⁴ rad; the last
//     pass of the iteration rounds t to about 8u relative, which moves φ by
//     8u · t / (1 + t²) ≤ 4u = 4.4 · 10⁻¹⁶, and the arctangent by an ulp.
//     |δλ| ≤ 5.7 · 10⁻¹⁴, |δφ| ≤ 1.7 · 10⁻¹⁴ rad.
//  7. To degrees: 180/π · 5.7e-14 = 3.3 · 10⁻¹² degrees for the longitude,
//     10⁻¹² for the latitude; the conversion itself (π rounded, one division,
//     one product) adds 3u · 180 = 6 · 10⁻¹⁴.
// The 80-bit path's own rounding errors are those above with U in place of
// u, 2¹¹ times smaller: below 2 · 10⁻¹⁵ degrees. Together |double − 80-bit|
// ≤ 3.4 · 10⁻¹² degrees; kDoublePathBoundDegrees = 10⁻¹¹ keeps a factor of
// three over that. Over millions of points the largest difference seen is
// far below it (tests/geodesy/gauss_krueger_double_test.cpp checks both the
// difference and the printed digits).
#include "geodesy/gauss_krueger_double.h"

#include <cmath>

#include "geodesy/angles.h"

namespace vectrail {
namespace {

constexpr double kLowestStrip = 1.0;
constexpr double kHighestStrip = 60.0;
constexpr double kSouthernmostNorthing = 0.0;
constexpr double kNorthernmostNorthing = 8000000.0;
constexpr std::size_t kLanes = 2;

bool IsDouble(Extended value, double& out) {
  out = static_cast<double>(value);
  return static_cast<Extended>(out) == value;
}

// The strip of a Gauss-Krüger easting, corrected until
// 0 ≤ E − s · 10⁶ < 10⁶ holds exactly, and the easting from its central
// meridian; false outside strips 1 to 60.
bool StripAndReducedEasting(double easting, double& strip, double& y) {
  constexpr double unit = kStripEastingUnit<double>;
  strip = std::trunc(easting / unit);
  if (!(strip >= kLowestStrip - 1.0 && strip <= kHighestStrip + 1.0)) return false;
  // Exact: a multiple of ulp(easting) of fewer than 2⁵³ such units.
  const double remainder = easting - strip * unit;
  if (remainder < 0.0) strip -= 1.0;
  if (remainder >= unit) strip += 1.0;
  if (!(strip >= kLowestStrip && strip <= kHighestStrip)) return false;
  y = easting - (strip * unit + kCentralMeridianEasting<double>);
  return true;
}

}  // namespace

TGaussKruegerDouble::TGaussKruegerDouble(const TTransverseMercatorQuantities& grid,
                                         const TGeocentricQuantities& source,
                                         const THelmertParameters& toWgs84,
                                         const TGeocentricQuantities& wgs84)
    : grid_(RoundedTo<double>(grid)),
      source_(RoundedTo<double>(source)),
      toWgs84_(RoundedTo<double>(toWgs84)),
      wgs84_(RoundedTo<double>(wgs84)) {}

bool TGaussKruegerDouble::ToWgs84Cartesian(Extended eastingIn, Extended northingIn,
                                           TCartesianOf<double>& out) const {
  double easting = 0.0;
  double northing = 0.0;
  if (!IsDouble(eastingIn, easting) || !IsDouble(northingIn, northing)) return false;
  if (!(northing >= kSouthernmostNorthing && northing <= kNorthernmostNorthing)) return false;
  double strip = 0.0;
  double y = 0.0;
  if (!StripAndReducedEasting(easting, strip, y)) return false;

  // On Bessel 1841 (Gauss-Krüger: scale 1, y and the northing as they are),
  // to cartesian at height 0, by the seven parameters to WGS84. The height is
  // −0: adding it is exact for every value, so the compiler drops it.
  const TGeographicOf<double> reduced = ReducedGridToGeo(grid_, y, northing);
  const double longitude = CentralMeridian(false, strip) + reduced.Longitude;
  out = HelmertTransform(GeoToCartesian(source_, longitude, reduced.Latitude, -0.0), toWgs84_);
  return true;
}

void TGaussKruegerDouble::ToWgs84Degrees(const TCoordinate* points, TDoubleDegrees* results,
                                         std::size_t count) const {
  for (std::size_t first = 0; first < count; first += kLanes) {
    // The latitude iterations of two points run side by side, so that the
    // square root and division of one overlap those of the other. A lane
    // keeps its value once settled, or from the start when its point is
    // declined (then with harmless numbers).
    TCartesianOf<double> point[kLanes];
    double p[kLanes], t[kLanes];
    bool settled[kLanes];
    bool accepted[kLanes];
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      accepted[lane] =
          first + lane < count &&
          ToWgs84Cartesian(points[first + lane].X, points[first + lane].Y, point[lane]);
      if (!accepted[lane]) point[lane] = {1.0, 0.0, 0.0};
      p[lane] = AxisDistance(point[lane]);
      t[lane] = FirstTanLatitude(wgs84_, p[lane], point[lane].Z);
      settled[lane] = !accepted[lane];
    }
    for (int pass = 0; pass < kMaxLatitudePasses && !(settled[0] && settled[1]); ++pass) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const double previous = t[lane];
        const double next = NextTanLatitude(wgs84_, p[lane], point[lane].Z, previous);
        const bool close = TanLatitudesAgree(next, previous);
        t[lane] = settled[lane] ? previous : next;
        settled[lane] = settled[lane] || close;
      }
    }
    for (std::size_t lane = 0; lane < kLanes && first + lane < count; ++lane) {
      TDoubleDegrees& result = results[first + lane];
      result.Accepted = accepted[lane] && settled[lane];
      if (!result.Accepted) continue;
      result.Longitude = RadToDegIn(std::atan2(point[lane].Y, point[lane].X));
      result.Latitude = RadToDegIn(std::atan(t[lane]));
    }
  }
}

bool TGaussKruegerDouble::ToWgs84Degrees(Extended easting, Extended northing, double& longitude,
                                         double& latitude) const {
  const TCoordinate point{easting, northing};
  TDoubleDegrees result;
  ToWgs84Degrees(&point, &result, 1);
  if (!result.Accepted) return false;
  longitude = result.Longitude;
  latitude = result.Latitude;
  return true;
}

}  // namespace vectrail
