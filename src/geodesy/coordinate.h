#pragma once

#include "geodesy/extended.h"

namespace vectrail {

// A coordinate pair, easting or longitude first. As a result of
// TransformToWGSGeo: X the WGS84 longitude, Y the latitude, in degrees.
struct TCoordinate {
  Extended X = 0.0L;
  Extended Y = 0.0L;
};

}  // namespace vectrail
