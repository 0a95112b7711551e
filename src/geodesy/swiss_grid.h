// Swiss national grid (CH1903) straight to WGS84, by the approximate
// polynomials: no ellipsoid and no datum shift involved.
#pragma once

#include "geodesy/extended.h"
#include "geodesy/geographic.h"

namespace vectrail {

// y: easting, 600,000 at the projection centre; x: northing, 200,000 there;
// height: metres above sea level. Yields WGS84 latitude and longitude in
// radians and the ellipsoidal height in metres. The range is not examined.
TGeodetic SwissGridToGeo(Extended y, Extended x, Extended height);

}  // namespace vectrail
