// The transformation's arithmetic without the system's area: the tests that
// measure it range over whole strips and zones, beyond where drawings lie.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/system_name.h"
#include "geodesy/transformation.h"

namespace vectrail::testing {

inline TCoordinateSystem Anywhere(TCoordinateSystem system) {
  system.Area = kEverywhere;
  return system;
}

// TransformToWGSGeo with the area of the whole globe.
inline std::optional<TCoordinate> TransformAnywhere(const TCoordinate& point,
                                                    std::string_view systemName) {
  const std::optional<TCoordinateSystem> system = ParseSystemName(systemName);
  if (!system) return std::nullopt;
  return TTransformation(Anywhere(*system)).Transform(point);
}

}  // namespace vectrail::testing
