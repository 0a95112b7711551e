// Coordinate-system names and the system each one selects.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/coordinate_system.h"

namespace vectrail {

// Recognises "GK", "BesselGeo", "UTM" followed by a zone number from 1 to 60
// (read from the next two characters: "UTM32", "UTM32U", "UTM5"), "CH1903"
// and "WGSGeo", whole and case-sensitive, and the EPSG codes of these systems
// ("EPSG:31467", epsg_code.h); anything else gives nullopt. The systems on
// Bessel 1841 come with the seven parameters as their datum shift
// (datum_shift_choice.h chooses another).
std::optional<TCoordinateSystem> ParseSystemName(std::string_view name);

}  // namespace vectrail
