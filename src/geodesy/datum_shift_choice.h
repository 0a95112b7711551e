// Which datum shift carries a point on Bessel 1841 (the old German datum,
// DHDN) to WGS84: the seven parameters of the Bessel ellipsoid, or the
// official NTv2 grid of Germany, BETA2007.
#pragma once

#include <optional>
#include <string_view>

namespace vectrail {

enum class TDatumShift {
  Helmert,   // the seven parameters, for every system on Bessel 1841
  Beta2007,  // the grid, which covers Germany only
};

// The grid file of BETA2007 and the Debian package that brings it.
inline constexpr std::string_view kBeta2007GridFile = "BETA2007.gsb";
inline constexpr std::string_view kGridFilePackage = "proj-data";

// "helmert" or "BETA2007", in any letter case.
std::optional<TDatumShift> ParseDatumShiftName(std::string_view name);

// The name as the user sees it: "helmert", "BETA2007".
std::string_view DatumShiftName(TDatumShift datumShift);

// A grid shift applies only to the systems on Bessel 1841 (GK, BesselGeo);
// the seven parameters to every system (those on WGS84 need no shift). False
// for an unknown system name.
bool DatumShiftAppliesTo(TDatumShift datumShift, std::string_view systemName);

}  // namespace vectrail
