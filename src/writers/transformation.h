// How the writers carry a drawing's vertex to WGS84: a function from the
// drawing's coordinate pair to longitude (X) and latitude (Y) in degrees.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "geodesy/coordinate.h"
#include "geodesy/datum_shift_choice.h"

namespace vectrail {

// A transformation that shifts the datum by a grid holds a PROJ context of
// its own, which one thread at a time may use: each copy opens its own, so a
// thread that transforms in parallel works on a copy, taken while no other
// thread uses the original.
using TTransformation = std::function<TCoordinate(const TCoordinate&)>;

inline constexpr std::string_view kGaussKruegerSystem = "GK";

// The transformation from the named coordinate system with the datum shift
// chosen, or nothing when the name is not one the coordinate transformation
// knows or the datum shift does not apply to it (DatumShiftAppliesTo).
// Raises TMissingGridFile when the datum shift's grid cannot be opened.
std::optional<TTransformation> TransformationFrom(
    std::string_view systemName, TDatumShift datumShift = TDatumShift::Helmert);

// Gauss-Krüger grid with the strip number in the easting, to WGS84.
TCoordinate TransformGaussKrueger(const TCoordinate& point);

}  // namespace vectrail
