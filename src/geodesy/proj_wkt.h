// The definition of an EPSG system as GIS programs read it from a .prj
// file: ESRI's dialect of WKT 1, as PROJ writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vectrail {

struct TProjLibrary;

// Nothing without PROJ, or for a code PROJ does not know.
std::optional<std::string> EsriWktOfEpsg(std::int32_t code);
std::optional<std::string> EsriWktOfEpsg(std::int32_t code, const TProjLibrary* library);

}  // namespace vectrail
