// Gauss-Krüger on Bessel 1841 to WGS84 in 64-bit floats: the steps of the
// 80-bit transformation instantiated for double, for the points where the
// double result is close enough to the 80-bit one (gauss_krueger_double.cpp
// has the bound).
#pragma once

#include <cstddef>

#include "geodesy/coordinate.h"
#include "geodesy/datum_shift.h"
#include "geodesy/extended.h"
#include "geodesy/tm_grid.h"

namespace vectrail {

// |double result − 80-bit result| is below this, in degrees, for every point
// that ToWgs84Degrees accepts. Derivation in gauss_krueger_double.cpp.
inline constexpr double kDoublePathBoundDegrees = 1e-11;

// Beyond this many decimals a double in degrees has no digits to spare.
inline constexpr int kMaxDoubleDecimals = 15;

struct TDoubleDegrees {
  double Longitude = 0.0;
  double Latitude = 0.0;
  bool Accepted = false;  // false: outside the range, the values are not set
};

class TGaussKruegerDouble {
 public:
  TGaussKruegerDouble(const TTransverseMercatorQuantities& grid,
                      const TGeocentricQuantities& source, const THelmertParameters& toWgs84,
                      const TGeocentricQuantities& wgs84);

  // False, leaving the results alone, for a point outside the range the
  // bound covers: an easting or northing that is no double, a strip outside
  // 1 to 60, a northing outside 0 to 8,000 km (latitudes to about 72°), or a
  // latitude iteration that does not settle.
  bool ToWgs84Degrees(Extended easting, Extended northing, double& longitude,
                      double& latitude) const;
  // The same for `count` points, two at a time.
  void ToWgs84Degrees(const TCoordinate* points, TDoubleDegrees* results,
                      std::size_t count) const;

 private:
  // Up to the WGS84 cartesian point; false where ToWgs84Degrees declines.
  bool ToWgs84Cartesian(Extended easting, Extended northing, TCartesianOf<double>& out) const;

  TTransverseMercatorQuantitiesOf<double> grid_;
  TGeocentricQuantitiesOf<double> source_;
  THelmertParametersOf<double> toWgs84_;
  TGeocentricQuantitiesOf<double> wgs84_;
};

}  // namespace vectrail
