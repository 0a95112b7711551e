// EPSG codes, as GIS users name coordinate systems, for the systems of the
// coordinate transformation: "EPSG:31467" stands for GK, and so on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vectrail {

inline constexpr std::string_view kEpsgPrefix = "EPSG:";

struct TEpsgSystem {
  std::string_view Code;        // the number, as written after "EPSG:"
  std::string_view SystemName;  // the program's own name of the system
};

inline constexpr TEpsgSystem kEpsgSystems[] = {
    {"31466", "GK"},        // DHDN / 3-degree Gauss-Kruger zone 2
    {"31467", "GK"},        // zone 3
    {"31468", "GK"},        // zone 4
    {"31469", "GK"},        // zone 5
    {"4314", "BesselGeo"},  // DHDN, geographic
    {"25832", "UTM32"},     // ETRS89 / UTM zone 32N
    {"25833", "UTM33"},     // ETRS89 / UTM zone 33N
    {"32632", "UTM32"},     // WGS 84 / UTM zone 32N
    {"32633", "UTM33"},     // WGS 84 / UTM zone 33N
    {"4326", "WGSGeo"},     // WGS 84, geographic
    {"21781", "CH1903"},    // CH1903 / LV03
};

// The system name that "EPSG:N" stands for; nothing for any other name,
// an unknown code included.
std::optional<std::string_view> SystemNameOfEpsgCode(std::string_view name);

// "EPSG:31466, EPSG:31467, ...": every code known, for messages.
std::string KnownEpsgCodes();

}  // namespace vectrail
