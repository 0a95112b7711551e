// The names under which other programs write the program's own coordinate
// systems where they give no EPSG code: ESRI's (the .prj files of GDAL's
// shapefiles), EPSG's own and its aliases, and those of the Autodesk
// coordinate system library in a drawing's GEODATA. The names are those of
// PROJ's database (proj.db: tables projected_crs, geodetic_crs and
// alias_name) and of the Autodesk library's UTM names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vectrail {

// The system's name as -s takes it ("UTM32", "GK", "WGSGeo"); nothing for a
// name not in the table. Letter case does not matter.
std::optional<std::string> OwnSystemOfCrsName(std::string_view crsName);

}  // namespace vectrail
