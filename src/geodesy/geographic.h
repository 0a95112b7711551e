// Geographic points inside the coordinate transformation: radians, north and
// east positive; the height above the ellipsoid in metres.
#pragma once

#include "geodesy/extended.h"

namespace vectrail {

struct TGeographic {
  Extended Latitude = 0.0L;
  Extended Longitude = 0.0L;
};

struct TGeodetic {
  Extended Latitude = 0.0L;
  Extended Longitude = 0.0L;
  Extended Height = 0.0L;
};

}  // namespace vectrail
