#pragma once

#include "geodesy/extended.h"

namespace vectrail {

// A coordinate pair, easting or longitude first: a grid point (easting X,
// northing Y) on the way in, a position on the way out. As a result of
// TransformToWGSGeo or TTransformation: X the WGS84 longitude, Y the
// latitude, in degrees.
struct TCoordinate {
  Extended X = 0.0L;
  Extended Y = 0.0L;
};

}  // namespace vectrail
