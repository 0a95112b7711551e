// Transverse Mercator grid coordinates (Gauss-Krüger or UTM) to latitude and
// longitude on the grid's own ellipsoid. The steps, for any scalar type, and
// MeridianArc: tm_grid_series.h.
#pragma once

#include "geodesy/ellipsoid.h"
#include "geodesy/extended.h"
#include "geodesy/geographic.h"
#include "geodesy/tm_grid_series.h"

namespace vectrail {

using TTransverseMercatorQuantities = TTransverseMercatorQuantitiesOf<Extended>;

TTransverseMercatorQuantities MakeTransverseMercatorQuantities(const TEllipsoid& ellipsoid);

// The easting carries the strip number (Gauss-Krüger: central meridian 3° times
// the strip, scale 1) or the zone number (UTM: central meridian 6° times the
// zone − 183°, scale 0.9996) as its millions, with 500,000 on the central
// meridian; the northing has no false northing. An easting whose number lies
// outside the 32-bit integers, or is not finite, yields NaN.
TGeographic TMGridToGeo(const TTransverseMercatorQuantities& q, bool isUTM, Extended easting,
                        Extended northing);
TGeographic TMGridToGeo(const TEllipsoid& ellipsoid, bool isUTM, Extended easting,
                        Extended northing);

}  // namespace vectrail
