// Reading the name of a coordinate system (system_table.h) as the user
// writes it.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/coordinate_system.h"
#include "geodesy/system_table.h"

namespace vectrail {

// Recognises the rows' names, whole and case-sensitive ("GK", "BesselGeo",
// "CH1903", "WGSGeo"), a zoned row's name followed by a zone number from 1
// to its last zone, read from the next two characters ("UTM32", "UTM32U",
// "UTM5"), and the rows' EPSG codes ("EPSG:31467"); anything else gives
// nullopt.
std::optional<TListedSystem> ReadSystemName(std::string_view name);

// The system of ReadSystemName. The systems on Bessel 1841 come with the
// seven parameters as their datum shift (datum_shift_choice.h chooses
// another).
std::optional<TCoordinateSystem> ParseSystemName(std::string_view name);

}  // namespace vectrail
