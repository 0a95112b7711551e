// Reading the name of a coordinate system (system_table.h) as the user
// writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// The number of "EPSG:N", N written as EPSG writes its codes: digits, the
// first not 0, at most nine; nothing for any other name.
std::optional<std::int32_t> ReadEpsgNumber(std::string_view name);

// The name as the rows and "auto" spell it, for a name typed in any letter
// case: "utm32" is "UTM32", "epsg:27700" "EPSG:27700", "Auto" "auto". Only
// the letters of a name known change; any other name comes back as it is.
std::string CanonicalSystemName(std::string_view name);

}  // namespace vectrail
