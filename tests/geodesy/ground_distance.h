// Distance on the ground between two nearby points given in degrees, on a
// sphere of the earth's mean radius: ample for tolerances of millimetres to
// metres between points less than a few kilometres apart.
#pragma once

#include <cmath>

#include "geodesy/coordinate.h"

namespace vectrail::testing {

inline Extended GroundDistance(const TCoordinate& a, const TCoordinate& b) {
  constexpr Extended kEarthRadius = 6371000.0L;
  constexpr Extended kRadiansPerDegree = 3.14159265358979323846L / 180.0L;
  const Extended north = (b.Y - a.Y) * kRadiansPerDegree * kEarthRadius;
  const Extended east =
      (b.X - a.X) * kRadiansPerDegree * kEarthRadius * std::cos(a.Y * kRadiansPerDegree);
  return std::hypot(north, east);
}

}  // namespace vectrail::testing
