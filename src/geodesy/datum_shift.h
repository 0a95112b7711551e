// Datum shift through earth-centred cartesian coordinates: geographic to
// cartesian on one ellipsoid, the seven-parameter transformation, and back to
// geographic on another. The steps, for any scalar type: datum_shift_steps.h.
#pragma once

#include "geodesy/datum_shift_steps.h"
#include "geodesy/ellipsoid.h"
#include "geodesy/extended.h"
#include "geodesy/geographic.h"

namespace vectrail {

using TCartesian = TCartesianOf<Extended>;
using TGeocentricQuantities = TGeocentricQuantitiesOf<Extended>;
using THelmertParameters = THelmertParametersOf<Extended>;

TGeocentricQuantities MakeGeocentricQuantities(const TEllipsoid& ellipsoid);

// Reverse applies the ellipsoid's parameters with all seven signs reversed:
// from its datum to WGS84.
THelmertParameters MakeHelmertParameters(const TEllipsoid& ellipsoid, bool reverse);

// GeoToCartesian and HelmertTransform on prepared quantities: the templates
// in datum_shift_steps.h.
TCartesian GeoToCartesian(const TEllipsoid& ellipsoid, Extended longitude, Extended latitude,
                          Extended height);
TCartesian HelmertTransform(const TCartesian& point, const TEllipsoid& ellipsoid, bool reverse);

// A point that is not finite, or whose latitude does not settle, yields NaN
// in all three values.
TGeodetic CartesianToGeo(const TGeocentricQuantities& q, const TCartesian& point);
TGeodetic CartesianToGeo(const TEllipsoid& ellipsoid, const TCartesian& point);

}  // namespace vectrail
