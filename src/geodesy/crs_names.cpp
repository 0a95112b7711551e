/*
 * Turns a coordinate system's name, as other programs write it, into the program's own name for
 * it. The lookup walks a constant table from the top and takes the first row whose whole pattern
 * matches. Rows with a zone marker also read the number out of the name and check its range; the
 * number goes into the result only where the row asks for it.
 */
#include "geodesy/crs_names.h"

#include "core/ascii_case.h"

namespace vectrail {
namespace {

struct TCrsNameRow {
  // "{z}" stands for a zone number of FirstZone to LastZone.
  std::string_view Pattern;
  std::string_view System;  // a zoned row's system is followed by the zone
  int FirstZone = 0;
  int LastZone = 0;
  bool ZonedSystem = false;
};

// Patterns are compared over their full length, so "WGS 84" does not catch "WGS 84 / UTM zone
// 32N".
constexpr TCrsNameRow kRows[] = {
    {"ETRS_1989_UTM_Zone_{z}N", "UTM", 1, 60, true},
    {"ETRS89 / UTM zone {z}N", "UTM", 1, 60, true},
    {"ETRS89.UTM-{z}N", "UTM", 1, 60, true},
    {"WGS_1984_UTM_Zone_{z}N", "UTM", 1, 60, true},
    {"WGS 84 / UTM zone {z}N", "UTM", 1, 60, true},
    {"UTM84-{z}N", "UTM", 1, 60, true},
    // Every strip: the easting's leading digit tells the strip.
    {"DHDN_3_Degree_Gauss_Zone_{z}", "GK", 2, 5},
    {"DHDN / 3-degree Gauss-Kruger zone {z}", "GK", 2, 5},
    {"DHDN / Gauss-Kruger zone {z}", "GK", 2, 5},
    {"DHDN / 3GK zone {z}", "GK", 2, 5},
    {"CH1903_LV03", "CH1903"},
    {"CH1903 / LV03", "CH1903"},
    {"GCS_WGS_1984", "WGSGeo"},
    {"WGS 84", "WGSGeo"},
    {"WGS84", "WGSGeo"},
    {"GCS_Deutsches_Hauptdreiecksnetz", "BesselGeo"},
    {"DHDN", "BesselGeo"},
};

// The zone in `name` where `pattern` has "{z}": 0 when it does not match.
int MatchZone(std::string_view name, std::string_view pattern, int first, int last) {
  const std::size_t marker = pattern.find("{z}");
  // A row without a marker has no zone; 1 only says that it matched.
  if (marker == std::string_view::npos) return EqualsIgnoringAsciiCase(name, pattern) ? 1 : 0;
  const std::string_view before = pattern.substr(0, marker);
  const std::string_view after = pattern.substr(marker + 3);
  // Leaves at least one character for the zone and keeps the lengths subtracted below from
  // wrapping round.
  if (name.size() <= before.size() + after.size()) return 0;
  if (!StartsWithIgnoringAsciiCase(name, before)) return 0;
  if (!EqualsIgnoringAsciiCase(name.substr(name.size() - after.size()), after)) return 0;
  const std::string_view digits =
      name.substr(before.size(), name.size() - before.size() - after.size());
  // Two digits at most: "032" is refused, while "05" gives zone 5.
  if (digits.empty() || digits.size() > 2) return 0;
  int zone = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    zone = zone * 10 + (c - '0');
  }
  // Every zoned row starts above 0, so 0 can stand for no match.
  return zone >= first && zone <= last ? zone : 0;
}

}  // namespace

std::optional<std::string> OwnSystemOfCrsName(std::string_view crsName) {
  for (const TCrsNameRow& row : kRows) {
    const int zone = MatchZone(crsName, row.Pattern, row.FirstZone, row.LastZone);
    if (zone == 0) continue;
    std::string name(row.System);
    if (row.ZonedSystem) name += std::to_string(zone);
    return name;
  }
  return std::nullopt;
}

}  // namespace vectrail
