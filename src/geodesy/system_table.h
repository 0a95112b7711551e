// The coordinate systems the program knows, one row each: what the user
// names it, the EPSG codes that stand for it, the window's caption, the
// numbers by which `auto` finds it, the words of the statuses and how it is
// placed. UTM is one row for its 60 zones. Everything else that names or
// finds a system reads these rows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "geodesy/coordinate_system.h"
#include "geodesy/number_pattern.h"

namespace vectrail {

inline constexpr std::string_view kEpsgPrefix = "EPSG:";

struct TEpsgCode {
  // The number as written after "EPSG:"; for a run of zones, the digits
  // before the zone's two ("258" and zone 32: "25832").
  std::string_view Code;
  // A zoned row's zones FirstZone to LastZone, each with its code; 0 for a
  // code of its own.
  std::int32_t FirstZone = 0;
  std::int32_t LastZone = 0;
};

struct TSystemRow {
  // A zoned row's name, caption and status words are followed by the zone:
  // "UTM32", "UTM zone 32".
  std::string_view Name;
  std::span<const TEpsgCode> EpsgCodes;
  std::string_view Caption;
  // What the Ready status of `auto` adds for it; empty: nothing, the status
  // is that of the system named.
  std::string_view FoundWords;
  // The numbers that make `auto` take it; None: `auto` never does.
  TNumberPattern Pattern = TNumberPattern::None;
  TCoordinateSystem (*Place)(std::int32_t zone) = nullptr;
  // Zones 1 to LastZone; 0 for a row without zones.
  std::int32_t LastZone = 0;
  // Its zones that the window lists among the common systems.
  std::span<const std::int32_t> CommonZones = {};
};

// A system of the table: its row and, for a zoned row, the zone.
struct TListedSystem {
  const TSystemRow* Row = nullptr;
  std::int32_t Zone = 0;

  TCoordinateSystem System() const { return Row->Place(Zone); }
  std::string Name() const { return WithZone(Row->Name); }              // "GK", "UTM32"
  std::string Caption() const { return WithZone(Row->Caption); }        // "UTM zone 32"
  std::string FoundWords() const { return WithZone(Row->FoundWords); }  // "", "UTM zone 32"

  bool operator==(const TListedSystem&) const = default;

 private:
  std::string WithZone(std::string_view text) const {
    std::string shown(text);
    if (Row->LastZone != 0 && !text.empty()) shown += std::to_string(Zone);
    return shown;
  }
};

// In the window's order of the common systems.
std::span<const TSystemRow> SystemRows();

// The system of the table that "EPSG:N" stands for; nothing for any other
// name, a code of a system PROJ places included.
std::optional<TListedSystem> SystemOfEpsgCode(std::string_view name);

// The system whose numbers `pattern` are; nothing for the patterns that
// decide none (no pattern, UTM without the zone).
std::optional<TListedSystem> SystemOfPattern(const TVertexPattern& pattern);

// "GK and BesselGeo": the rows whose systems lie on `ellipsoid`.
std::string NamesOfSystemsOn(const TEllipsoid& ellipsoid);

}  // namespace vectrail
