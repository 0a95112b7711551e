// The entry point of the coordinate transformation: a point of a named
// coordinate system to WGS84 longitude and latitude in degrees.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/coordinate.h"

namespace vectrail {

// System names: "GK", "BesselGeo", "UTM<zone 1-60>" (such as "UTM32"), "CH1903",
// "WGSGeo". An unrecognised name gives no result.
std::optional<TCoordinate> TransformToWGSGeo(const TCoordinate& point,
                                             std::string_view systemName);

}  // namespace vectrail
