// Geographic points inside the coordinate transformation: radians, north and
// east positive; the height above the ellipsoid in metres.
#pragma once

#include "geodesy/extended.h"

namespace vectrail {

template <typename T>
struct TGeographicOf {
  T Latitude = 0;
  T Longitude = 0;
};

using TGeographic = TGeographicOf<Extended>;

struct TGeodetic {
  Extended Latitude = 0.0L;
  Extended Longitude = 0.0L;
  Extended Height = 0.0L;
};

}  // namespace vectrail
