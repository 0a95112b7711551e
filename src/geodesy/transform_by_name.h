// The entry point of the coordinate transformation: a point of a named
// coordinate system to WGS84 longitude and latitude in degrees.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/coordinate.h"

namespace vectrail {

// `systemName` as ParseSystemName reads it (system_name.h); an unrecognised
// name gives no result.
std::optional<TCoordinate> TransformToWGSGeo(const TCoordinate& point,
                                             std::string_view systemName);

}  // namespace vectrail
