/*
 * Looks up and lists the EPSG codes in the header's table.
 */
#include "geodesy/epsg_code.h"

namespace vectrail {

std::optional<std::string_view> SystemNameOfEpsgCode(std::string_view name) {
  // The prefix must be in capitals: "epsg:4326" gives nothing.
  if (!name.starts_with(kEpsgPrefix)) return std::nullopt;
  const std::string_view code = name.substr(kEpsgPrefix.size());
  // Codes are compared as text, so "EPSG:04326" is unknown.
  for (const TEpsgSystem& system : kEpsgSystems)
    if (system.Code == code) return system.SystemName;
  return std::nullopt;
}

std::string KnownEpsgCodes() {
  std::string codes;
  for (const TEpsgSystem& system : kEpsgSystems) {
    if (!codes.empty()) codes += ", ";
    codes += kEpsgPrefix;
    codes += system.Code;
  }
  return codes;
}

}  // namespace vectrail
