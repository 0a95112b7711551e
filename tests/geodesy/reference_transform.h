// A step-by-step transcription of the coordinate transformation, every
// quantity derived afresh and every sine evaluated, kept as the yardstick for
// the library's fast evaluation.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/coordinate.h"
#include "geodesy/datum_shift.h"
#include "geodesy/ellipsoid.h"
#include "geodesy/extended.h"
#include "geodesy/geographic.h"

namespace vectrail::reference {

TGeographic TMGridToGeo(const TEllipsoid& ellipsoid, bool isUTM, Extended easting,
                        Extended northing);
TCartesian GeoToCartesian(const TEllipsoid& ellipsoid, Extended longitude, Extended latitude,
                          Extended height);
TCartesian HelmertTransform(const TCartesian& point, const TEllipsoid& ellipsoid, bool reverse);

TGeodetic CartesianToGeo(const TEllipsoid& ellipsoid, const TCartesian& point);

std::optional<TCoordinate> TransformToWGSGeo(const TCoordinate& point,
                                             std::string_view systemName);

}  // namespace vectrail::reference
