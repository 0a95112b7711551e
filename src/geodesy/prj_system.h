// The coordinate system a .prj file names: the WKT definition that GIS
// programs write beside their data (ESRI's, as GDAL's shapefiles carry it,
// or OGC's). Read by PROJ where it can be loaded; without it, by the
// definition's own EPSG code or by the names of the program's own systems
// (crs_names.h).
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

struct TPrjSystem {
  std::string Label;  // as -s takes it: "UTM32", "EPSG:2056"; empty: none
  std::string Why;    // when Label is empty: why, after "it ..."
};

TPrjSystem IdentifyPrjSystem(std::string_view wkt);

// Without PROJ: the definition's top-level EPSG code, or its name in the
// table of the program's own systems.
TPrjSystem IdentifyPrjSystemByName(std::string_view wkt);

}  // namespace vectrail
