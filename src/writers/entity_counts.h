// The three entity counts that both writers return, by kind of entity.
#pragma once

#include <cstdint>

#include "core/drawing.h"

namespace vectrail {

inline void ResetCounts(std::int32_t& polylineCount,
                        std::int32_t& lwPolylineCount,
                        std::int32_t& lineCount) {
  polylineCount = lwPolylineCount = lineCount = 0;
}

// Adds one to the count that `kind` names; any other kind counts nowhere.
inline void CountEntity(const std::string& kind, std::int32_t& polylineCount,
                        std::int32_t& lwPolylineCount,
                        std::int32_t& lineCount) {
  if (kind == kKindPolyline) {
    ++polylineCount;
  } else if (kind == kKindLwPolyline) {
    ++lwPolylineCount;
  } else if (kind == kKindLine) {
    ++lineCount;
  }
}

}  // namespace vectrail
