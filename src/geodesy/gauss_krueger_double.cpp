// Gauss-Krüger (Bessel 1841, old German datum) to WGS84 in 64-bit floats.
//
// Formulas: exactly those of the 80-bit evaluation, step for step
// (tm_grid.cpp: footpoint by the rectifying-latitude series and Newton's
// steps on the meridian arc, the inverse series by Horner's rule;
// datum_shift.cpp: geographic to cartesian, the seven-parameter step, the
// latitude iteration on tan φ), with the same stopping rules. Deviations:
// every value is a double; sine, cosine and arctangents are glibc's double
// functions; the constants are the 80-bit ones rounded to double once.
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

namespace vectrail {
namespace {

constexpr double StripEastingUnit = 1000000.0;
constexpr double CentralMeridianEasting = 500000.0;
constexpr double LowestStrip = 1.0;
constexpr double HighestStrip = 60.0;
constexpr double SouthernmostNorthing = 0.0;
constexpr double NorthernmostNorthing = 8000000.0;
constexpr double GaussKruegerStripWidthDegrees = 3.0;
constexpr double PiDouble = 3.14159265358979323846;
constexpr double DegreesPerHalfTurn = 180.0;
constexpr int FootpointNewtonSteps = 6;
constexpr double SettledNewtonStep = 1e-9;
constexpr double LatitudeToleranceDouble = 1e-15;
constexpr std::size_t Lanes = 2;

struct TSinCosDouble {
  double Sin, Cos;
};

TSinCosDouble SinCosOf(double angle) { return {std::sin(angle), std::cos(angle)}; }

double SineSeries(const double (&c)[4], TSinCosDouble doubleAngle) {
  const double x = 2.0 * doubleAngle.Cos;
  const double b4 = c[3];
  const double b3 = c[2] + x * b4;
  const double b2 = c[1] + x * b3 - b4;
  const double b1 = c[0] + x * b2 - b3;
  return b1 * doubleAngle.Sin;
}

// The inverse factorials 1/k! as double.
constexpr double InverseFactorial2 = 1.0 / 2.0;
constexpr double InverseFactorial3 = 1.0 / 6.0;
constexpr double InverseFactorial4 = 1.0 / 24.0;
constexpr double InverseFactorial5 = 1.0 / 120.0;
constexpr double InverseFactorial6 = 1.0 / 720.0;
constexpr double InverseFactorial7 = 1.0 / 5040.0;
constexpr double InverseFactorial8 = 1.0 / 40320.0;

bool IsDouble(Extended value, double& out) {
  out = static_cast<double>(value);
  return static_cast<Extended>(out) == value;
}

}  // namespace

TGaussKruegerDouble::TGaussKruegerDouble(const TTransverseMercatorQuantities& grid,
                                         const TGeocentricQuantities& source,
                                         const THelmertParameters& toWgs84,
                                         const TGeocentricQuantities& wgs84) {
  const auto d = [](Extended value) { return static_cast<double>(value); };
  grid_ = {d(grid.A),
           d(grid.E2),
           d(grid.SecondE2),
           d(grid.InverseA),
           d(grid.InverseEquatorRadius),
           d(grid.InverseOneMinusE2),
           d(grid.Alpha),
           d(grid.InverseAlpha),
           {d(grid.ArcSines[0]), d(grid.ArcSines[1]), d(grid.ArcSines[2]), d(grid.ArcSines[3])},
           {d(grid.FootpointSines[0]), d(grid.FootpointSines[1]), d(grid.FootpointSines[2]),
            d(grid.FootpointSines[3])}};
  source_ = {d(source.A), d(source.E), d(source.E2), d(source.OneMinusE2), d(source.E2A)};
  toWgs84_ = {d(toWgs84.TX),    d(toWgs84.TY), d(toWgs84.TZ), d(toWgs84.Scale),
              d(toWgs84.RX),    d(toWgs84.RY), d(toWgs84.RZ)};
  wgs84_ = {d(wgs84.A), d(wgs84.E), d(wgs84.E2), d(wgs84.OneMinusE2), d(wgs84.E2A)};
}

bool TGaussKruegerDouble::ToWgs84Cartesian(Extended eastingIn, Extended northingIn,
                                           TCartesianDouble& out) const {
  double easting = 0.0;
  double northing = 0.0;
  if (!IsDouble(eastingIn, easting) || !IsDouble(northingIn, northing)) return false;
  if (!(northing >= SouthernmostNorthing && northing <= NorthernmostNorthing)) return false;
  double strip = std::trunc(easting / StripEastingUnit);
  if (!(strip >= LowestStrip - 1.0 && strip <= HighestStrip + 1.0)) return false;
  // Exact: a multiple of ulp(easting) of fewer than 2⁵³ such units.
  const double remainder = easting - strip * StripEastingUnit;
  if (remainder < 0.0) strip -= 1.0;
  if (remainder >= StripEastingUnit) strip += 1.0;
  if (!(strip >= LowestStrip && strip <= HighestStrip)) return false;
  const double y = easting - (strip * StripEastingUnit + CentralMeridianEasting);

  // Footpoint latitude (Gauss-Krüger: scale 1, the arc is the northing).
  const TGrid& g = grid_;
  const double arc = northing;
  const double rectifying = arc * g.InverseAlpha;
  double footpoint = rectifying + SineSeries(g.FootpointSines, SinCosOf(2.0 * rectifying));
  for (int pass = 0; pass < FootpointNewtonSteps; ++pass) {
    const TSinCosDouble doubleAngle = SinCosOf(2.0 * footpoint);
    const double w = std::sqrt(1.0 - g.E2 * ((1.0 - doubleAngle.Cos) / 2.0));
    const double step =
        (arc - (g.Alpha * footpoint + SineSeries(g.ArcSines, doubleAngle))) * (w * w * w) *
        g.InverseEquatorRadius;
    footpoint += step;
    if (std::fabs(step) <= SettledNewtonStep) break;
  }

  const TSinCosDouble foot = SinCosOf(footpoint);
  const double w = std::sqrt(1.0 - g.E2 * (foot.Sin * foot.Sin));
  const double secant = 1.0 / foot.Cos;
  const double t = foot.Sin * secant;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double t6 = t4 * t2;
  const double eta2 = foot.Cos * foot.Cos * g.SecondE2;
  const double eta4 = eta2 * eta2;
  const double eta6 = eta4 * eta2;
  const double eta8 = eta6 * eta2;
  const double radiusRatio = w * w * g.InverseOneMinusE2;
  const double u = y * w * g.InverseA;
  const double u2 = u * u;

  const double p4 = 5.0 + 3.0 * t2 + eta2 - 4.0 * eta4 - 9.0 * t2 * eta2;
  const double p6 = 61.0 + 90.0 * t2 + 46.0 * eta2 + 45.0 * t4 - 252.0 * t2 * eta2 -
                    3.0 * eta4 + 100.0 * eta6 - 66.0 * t2 * eta4 - 90.0 * t4 * eta2 +
                    88.0 * eta8 + 225.0 * t4 * eta4 + 84.0 * t2 * eta6 - 192.0 * t2 * eta8;
  const double p8 = 1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6;
  const double latitudeSeries =
      u2 * (InverseFactorial2 -
            u2 * (p4 * InverseFactorial4 -
                  u2 * (p6 * InverseFactorial6 - u2 * p8 * InverseFactorial8)));
  const double p3 = 1.0 + 2.0 * t2 + eta2;
  const double p5 = 5.0 + 6.0 * eta2 + 28.0 * t2 - 3.0 * eta4 + 8.0 * t2 * eta2 + 24.0 * t4 -
                    4.0 * eta6 + 4.0 * t2 * eta4 + 24.0 * t2 * eta6;
  const double p7 = 61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6;
  const double longitudeSeries =
      u * (1.0 - u2 * (p3 * InverseFactorial3 -
                       u2 * (p5 * InverseFactorial5 - u2 * p7 * InverseFactorial7)));
  const double centralMeridian = GaussKruegerStripWidthDegrees * strip * PiDouble /
                                 DegreesPerHalfTurn;
  const double besselLatitude = footpoint - t * radiusRatio * latitudeSeries;
  const double besselLongitude = centralMeridian + secant * longitudeSeries;

  // To cartesian on Bessel 1841, height 0.
  const TGeocentric& s = source_;
  const TSinCosDouble phi = SinCosOf(besselLatitude);
  const TSinCosDouble lambda = SinCosOf(besselLongitude);
  const double eSinPhi = s.E * phi.Sin;
  const double nr = s.A / std::sqrt(1.0 - eSinPhi * eSinPhi);
  const double x = phi.Cos * nr * lambda.Cos;
  const double yc = phi.Cos * nr * lambda.Sin;
  const double z = ((1.0 - s.E2) * nr) * phi.Sin;

  // The seven parameters to WGS84.
  const THelmert& h = toWgs84_;
  const double wx = h.Scale * x + h.TX - h.RZ * yc + h.RY * z;
  const double wy = h.RZ * x + h.TY + h.Scale * yc - h.RX * z;
  const double wz = h.TZ - h.RY * x + h.RX * yc + h.Scale * z;

  out = {wx, wy, wz};
  return true;
}

void TGaussKruegerDouble::ToWgs84Degrees(const TCoordinate* points, TDoubleDegrees* results,
                                         std::size_t count) const {
  const TGeocentric& q = wgs84_;
  for (std::size_t first = 0; first < count; first += Lanes) {
    // The latitude iterations of two points run side by side, so that the
    // square root and division of one overlap those of the other. A lane
    // keeps its value once settled, or from the start when its point is
    // declined (then with harmless numbers).
    TCartesianDouble point[Lanes];
    double p[Lanes], t[Lanes];
    bool settled[Lanes];
    bool accepted[Lanes];
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
      accepted[lane] = first + lane < count &&
                       ToWgs84Cartesian(points[first + lane].X, points[first + lane].Y, point[lane]);
      if (!accepted[lane]) point[lane] = {1.0, 0.0, 0.0};
      p[lane] = std::sqrt(point[lane].X * point[lane].X + point[lane].Y * point[lane].Y);
      t[lane] = point[lane].Z / (p[lane] * q.OneMinusE2);
      settled[lane] = !accepted[lane];
    }
    for (int pass = 0; pass < kMaxLatitudePasses && !(settled[0] && settled[1]); ++pass) {
      for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const double previous = t[lane];
        const double root = std::sqrt(1.0 + q.OneMinusE2 * previous * previous);
        const double next = point[lane].Z * root / (p[lane] * root - q.E2A);
        const bool close =
            std::fabs(next - previous) <= LatitudeToleranceDouble * (1.0 + next * previous);
        t[lane] = settled[lane] ? previous : next;
        settled[lane] = settled[lane] || close;
      }
    }
    for (std::size_t lane = 0; lane < Lanes && first + lane < count; ++lane) {
      TDoubleDegrees& result = results[first + lane];
      result.Accepted = accepted[lane] && settled[lane];
      if (!result.Accepted) continue;
      result.Longitude = std::atan2(point[lane].Y, point[lane].X) / PiDouble * DegreesPerHalfTurn;
      result.Latitude = std::atan(t[lane]) / PiDouble * DegreesPerHalfTurn;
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
