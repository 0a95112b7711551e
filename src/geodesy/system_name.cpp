#include "geodesy/system_name.h"

#include "geodesy/epsg_code.h"

namespace vectrail {
namespace {

constexpr std::string_view kUtmPrefix = "UTM";
constexpr std::size_t kUtmZoneDigits = 2;
constexpr std::int32_t kDecimalBase = 10;
constexpr std::int32_t kFirstUtmZone = 1;
constexpr std::int32_t kLastUtmZone = 60;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal integer the lenient way: leading blanks skipped, an optional
// sign, then digits. A malformed number yields the unsigned value of the digits
// before the first non-digit, 0 when there are none.
std::int32_t ReadZone(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  std::int32_t value = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i)
    value = value * kDecimalBase + (field[i] - '0');
  const bool wellFormed = i == field.size();
  return negative && wellFormed ? -value : value;
}

}  // namespace

std::optional<TCoordinateSystem> ParseSystemName(std::string_view name) {
  if (const std::optional<std::string_view> system = SystemNameOfEpsgCode(name)) name = *system;
  if (name == "GK") return kGaussKruegerSystem;
  if (name == "BesselGeo") return kBesselGeographicSystem;
  if (name.starts_with(kUtmPrefix)) {
    const std::int32_t zone = ReadZone(name.substr(kUtmPrefix.size(), kUtmZoneDigits));
    // "UTM", "UTM0", "UTM61" or "UTMxy" names no zone; read as zone 0 it
    // would place every point at a meridian no UTM grid has.
    if (zone < kFirstUtmZone || zone > kLastUtmZone) return std::nullopt;
    return UtmSystem(zone);
  }
  if (name == "CH1903") return kSwissGridSystem;
  if (name == "WGSGeo") return kWgs84GeographicSystem;
  return std::nullopt;
}

}  // namespace vectrail
