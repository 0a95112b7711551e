// Coordinate-system names and what each one selects.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "geodesy/ellipsoid.h"

namespace vectrail {

struct TSystemName {
  TEllipsoid Source;  // the ellipsoid the point lies on after its first step
  TEllipsoid Target;  // always WGS84
  bool IsGeographic = false;
  bool IsUTM = false;
  std::int32_t Zone = 0;
  bool IsSwiss = false;
};

// Recognises "GK", "BesselGeo", "UTM" followed by a zone number from 1 to 60
// (read from the next two characters: "UTM32", "UTM32U", "UTM5"), "CH1903"
// and "WGSGeo", whole and case-sensitive, and the EPSG codes of these systems
// ("EPSG:31467", epsg_code.h); anything else gives nullopt.
std::optional<TSystemName> ParseSystemName(std::string_view name);

}  // namespace vectrail
