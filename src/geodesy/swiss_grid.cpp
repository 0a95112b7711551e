// Swiss projection coordinates to WGS84.
//
// Formulas: the approximate polynomials of the Swiss Federal Office of
// Topography (swisstopo, "Approximate formulas for the transformation between
// Swiss projection coordinates and WGS84"), good to about a metre: latitude
// and longitude in units of 10,000 arc seconds, height linear in the reduced
// coordinates. No deviation.
#include "geodesy/swiss_grid.h"

#include "geodesy/angles.h"

namespace vectrail {
namespace {

constexpr Extended kCentreEasting = 600000.0L;
constexpr Extended kCentreNorthing = 200000.0L;
constexpr Extended kReductionUnit = 1000000.0L;  // reduced coordinates in 1,000 km

// 10,000 arc seconds to degrees: times 100, then divided by 36.
constexpr Extended kPolynomialUnitTimes = 100.0L;
constexpr Extended kPolynomialUnitDivisor = 36.0L;

Extended PolynomialUnitsToDegrees(Extended value) {
  return value * kPolynomialUnitTimes / kPolynomialUnitDivisor;
}

}  // namespace

TGeodetic SwissGridToGeo(Extended y, Extended x, Extended height) {
  const Extended yr = (y - kCentreEasting) / kReductionUnit;
  const Extended xr = (x - kCentreNorthing) / kReductionUnit;

  const Extended lambda = 2.6779094L + 4.728982L * yr + 0.791484L * yr * xr +
                          0.1306L * yr * xr * xr - 0.0436L * yr * yr * yr;
  const Extended phi = 16.9023892L + 3.238272L * xr - 0.270978L * yr * yr -
                       0.002528L * xr * xr - 0.0447L * yr * yr * xr - 0.014L * xr * xr * xr;

  TGeodetic result;
  result.Latitude = DegToRad(PolynomialUnitsToDegrees(phi));
  result.Longitude = DegToRad(PolynomialUnitsToDegrees(lambda));
  result.Height = height + 49.55L - 12.6L * yr - 22.64L * xr;
  return result;
}

}  // namespace vectrail
