// How the writers carry a drawing's vertex to WGS84: a function from the
// drawing's coordinate pair to longitude (X) and latitude (Y) in degrees.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "geodesy/coordinate.h"

namespace vectrail {

using TTransformation = std::function<TCoordinate(const TCoordinate&)>;

inline constexpr std::string_view kGaussKruegerSystem = "GK";

// The transformation from the named coordinate system, or nothing when the
// name is not one the coordinate transformation knows.
std::optional<TTransformation> TransformationFrom(std::string_view systemName);

// Gauss-Krüger grid with the strip number in the easting, to WGS84.
TCoordinate TransformGaussKrueger(const TCoordinate& point);

}  // namespace vectrail
