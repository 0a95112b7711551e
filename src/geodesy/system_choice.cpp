/*
 * Resolves the user's system name and datum shift into one choice. A named system is settled on
 * reading, with its shift applied; under `auto` the name stays empty and the shift is kept until a
 * vertex pattern decides the system.
 */
#include "geodesy/system_choice.h"

#include "core/printable_text.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/proj_crs.h"
#include "geodesy/system_name.h"
#include "geodesy/system_table.h"

namespace vectrail {

std::optional<TCoordinateSystem> TSystemChoice::Found(const TVertexPattern& found) const {
  const std::optional<TListedSystem> listed = SystemOfPattern(found);
  if (!listed) return std::nullopt;
  // The systems on WGS84 take "helmert" as their none.
  return WithDatumShift(listed->System(), DatumShift);
}

// A shift that does not apply to Gauss-Krüger falls back to the plain system, so there is a result
// in every case.
TCoordinateSystem TSystemChoice::NamedOrDefault() const {
  if (Named) return *Named;
  return WithDatumShift(kGaussKruegerSystem, DatumShift).value_or(kGaussKruegerSystem);
}

TSystemChoiceRead ReadSystemChoice(std::string_view name, TDatumShift datumShift) {
  TSystemChoice choice;
  choice.Label = std::string(name);
  choice.DatumShift = datumShift;
  // `auto` checks its datum shift on Gauss-Krüger's, and again on the
  // system it finds.
  std::optional<TCoordinateSystem> system = kGaussKruegerSystem;
  // A fresh choice already names Gauss-Krüger, so `auto` must clear it; IsAuto() below goes by
  // that alone.
  if (name == kAutoSystemName) {
    choice.Named.reset();
  } else {
    // The built-in systems come first; PROJ is asked only for an EPSG code they do not yield.
    system = ParseSystemName(name);
    if (!system && name.starts_with(kEpsgPrefix)) {
      // Any other code is PROJ's to place.
      const std::optional<std::int32_t> code = ReadEpsgNumber(name);
      if (!code)
        return {std::nullopt, "unknown EPSG code \"" + PrintableText(name) +
                                  "\" (EPSG: and the code's number, as in EPSG:27700)"};
      TProjSystemRead read = ReadProjSystem(*code);
      if (!read.System) return {std::nullopt, std::move(read.Error)};
      system = read.System;
    }
    if (!system)
      return {std::nullopt, "unknown coordinate system \"" + PrintableText(name) + "\""};
  }
  const std::optional<TCoordinateSystem> shifted = WithDatumShift(*system, datumShift);
  if (!shifted)
    return {std::nullopt, "the datum shift " + std::string(DatumShiftName(datumShift)) +
                              " applies to " + NamesOfSystemsOn(BesselEllipsoid) + " only"};
  // Under `auto` the shifted Gauss-Krüger served only as a check and is dropped, or the choice
  // would no longer count as `auto`.
  if (!choice.IsAuto()) choice.Named = *shifted;
  return {choice, {}};
}

}  // namespace vectrail
