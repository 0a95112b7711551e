#include "geodesy/system_table.h"

#include <vector>

namespace vectrail {
namespace {

constexpr std::size_t kZoneDigits = 2;
constexpr std::int32_t kDecimalBase = 10;

constexpr TEpsgCode kGaussKruegerCodes[] = {
    {"31466"}, {"31467"}, {"31468"}, {"31469"}};  // DHDN / 3-degree Gauss-Kruger zones 2 to 5
constexpr TEpsgCode kBesselCodes[] = {{"4314"}};  // DHDN, geographic
// EPSG has ETRS89 / UTM zones 28N to 38N (25828 to 25838) and WGS 84 /
// UTM zones 1N to 60N (32601 to 32660); ETRS89's other zones have no code.
constexpr TEpsgCode kUtmCodes[] = {
    {.Code = "258", .FirstZone = 28, .LastZone = 38},
    {.Code = "326", .FirstZone = 1, .LastZone = 60},
};
constexpr TEpsgCode kWgs84Codes[] = {{"4326"}};       // WGS 84, geographic
constexpr TEpsgCode kSwissCodes[] = {{"21781"}};      // CH1903 / LV03
constexpr std::int32_t kCommonUtmZones[] = {32, 33};  // Germany's

constexpr TSystemRow kRows[] = {
    {.Name = "GK",
     .EpsgCodes = kGaussKruegerCodes,
     .Caption = "Gauss-Kr\u00fcger",
     .FoundWords = "",  // its Ready status is that of GK named
     .Pattern = TNumberPattern::GaussKrueger,
     .Place = [](std::int32_t) { return kGaussKruegerSystem; }},
    {.Name = "UTM",
     .EpsgCodes = kUtmCodes,
     .Caption = "UTM zone ",
     .FoundWords = "UTM zone ",
     .Pattern = TNumberPattern::UtmWithZone,
     .Place = [](std::int32_t zone) { return UtmSystem(zone); },
     .LastZone = 60,
     .CommonZones = kCommonUtmZones},
    {.Name = "CH1903",
     .EpsgCodes = kSwissCodes,
     .Caption = "Swiss grid",
     .FoundWords = "Swiss grid",
     .Pattern = TNumberPattern::SwissGrid,
     .Place = [](std::int32_t) { return kSwissGridSystem; }},
    {.Name = "WGSGeo",
     .EpsgCodes = kWgs84Codes,
     .Caption = "WGS84 degrees",
     .FoundWords = "WGS84 degrees",
     .Pattern = TNumberPattern::None,  // numbers of degrees fit local drawings too
     .Place = [](std::int32_t) { return kWgs84GeographicSystem; }},
    {.Name = "BesselGeo",
     .EpsgCodes = kBesselCodes,
     .Caption = "Bessel degrees",
     .FoundWords = "",
     .Pattern = TNumberPattern::None,  // degrees are taken as WGS84's
     .Place = [](std::int32_t) { return kBesselGeographicSystem; }},
};

// The zone that `code` names in the run of zones of `epsg`; 0 for none.
std::int32_t ZoneOfCode(const TEpsgCode& epsg, std::string_view code) {
  if (code.size() != epsg.Code.size() + kZoneDigits || !code.starts_with(epsg.Code)) return 0;
  std::int32_t zone = 0;
  for (const char digit : code.substr(epsg.Code.size())) {
    if (digit < '0' || digit > '9') return 0;
    zone = zone * kDecimalBase + (digit - '0');
  }
  return zone >= epsg.FirstZone && zone <= epsg.LastZone ? zone : 0;
}

}  // namespace

std::span<const TSystemRow> SystemRows() { return kRows; }

std::optional<TListedSystem> SystemOfEpsgCode(std::string_view name) {
  if (!name.starts_with(kEpsgPrefix)) return std::nullopt;
  const std::string_view code = name.substr(kEpsgPrefix.size());
  for (const TSystemRow& row : kRows)
    for (const TEpsgCode& epsg : row.EpsgCodes) {
      if (epsg.FirstZone == 0 && epsg.Code == code) return TListedSystem{&row};
      if (const std::int32_t zone = ZoneOfCode(epsg, code); zone != 0)
        return TListedSystem{&row, zone};
    }
  return std::nullopt;
}

std::optional<TListedSystem> SystemOfPattern(const TVertexPattern& pattern) {
  if (pattern.Pattern == TNumberPattern::None) return std::nullopt;
  for (const TSystemRow& row : kRows)
    if (row.Pattern == pattern.Pattern)
      return TListedSystem{&row, row.LastZone != 0 ? pattern.Zone : 0};
  return std::nullopt;
}

std::string NamesOfSystemsOn(const TEllipsoid& ellipsoid) {
  std::vector<std::string_view> names;
  for (const TSystemRow& row : kRows)
    if (row.Place(1).Ellipsoid == ellipsoid) names.push_back(row.Name);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace vectrail
