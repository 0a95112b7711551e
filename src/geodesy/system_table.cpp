#include "geodesy/system_table.h"

#include <vector>

namespace vectrail {
namespace {

constexpr TEpsgCode kGaussKruegerCodes[] = {
    {"31466"}, {"31467"}, {"31468"}, {"31469"}};  // DHDN / 3-degree Gauss-Kruger zones 2 to 5
constexpr TEpsgCode kBesselCodes[] = {{"4314"}};  // DHDN, geographic
constexpr TEpsgCode kUtmCodes[] = {
    {"25832", 32},
    {"25833", 33},  // ETRS89 / UTM zones 32N, 33N
    {"32632", 32},
    {"32633", 33},  // WGS 84 / UTM zones 32N, 33N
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

// The order the codes were first listed in, which messages keep; the
// codes of rows not named here follow.
constexpr std::string_view kEpsgOrder[] = {"GK", "BesselGeo", "UTM", "WGSGeo", "CH1903"};

bool InEpsgOrder(std::string_view name) {
  for (const std::string_view listed : kEpsgOrder)
    if (listed == name) return true;
  return false;
}

void AppendCodes(const TSystemRow& row, std::string& codes) {
  for (const TEpsgCode& epsg : row.EpsgCodes) {
    if (!codes.empty()) codes += ", ";
    codes += kEpsgPrefix;
    codes += epsg.Code;
  }
}

}  // namespace

std::span<const TSystemRow> SystemRows() { return kRows; }

std::optional<TListedSystem> SystemOfEpsgCode(std::string_view name) {
  if (!name.starts_with(kEpsgPrefix)) return std::nullopt;
  const std::string_view code = name.substr(kEpsgPrefix.size());
  for (const TSystemRow& row : kRows)
    for (const TEpsgCode& epsg : row.EpsgCodes)
      if (epsg.Code == code) return TListedSystem{&row, epsg.Zone};
  return std::nullopt;
}

std::string KnownEpsgCodes() {
  std::string codes;
  for (const std::string_view name : kEpsgOrder)
    for (const TSystemRow& row : kRows)
      if (row.Name == name) AppendCodes(row, codes);
  for (const TSystemRow& row : kRows)
    if (!InEpsgOrder(row.Name)) AppendCodes(row, codes);
  return codes;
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
