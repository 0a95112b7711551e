// Which datum shift carries a point on Bessel 1841 (the old German datum,
// DHDN) to WGS84: the seven parameters of the Bessel ellipsoid, or the
// official NTv2 grid of Germany, BETA2007.
#pragma once

#include <optional>
#include <string_view>

#include "geodesy/coordinate_system.h"

namespace vectrail {

// The grid file of BETA2007 and the Debian package that brings it. PROJ-data
// carries the grid as a GeoTIFF, found by PROJ for the old name through
// proj.db's grid_alternatives.
inline constexpr std::string_view kBeta2007GridFile = "BETA2007.gsb";
inline constexpr std::string_view kBeta2007GridTif = "de_adv_BETA2007.tif";
inline constexpr std::string_view kGridFilePackage = "proj-data";

// "helmert" (TDatumShift::Helmert) or "BETA2007" (TDatumShift::Beta2007), in
// any letter case.
std::optional<TDatumShift> ParseDatumShiftName(std::string_view name);

// The name as the user sees it: "helmert", "BETA2007"; "none" for None.
std::string_view DatumShiftName(TDatumShift datumShift);

// The system with `datumShift` as its way to WGS84. Helmert stands for the
// seven parameters of the system's ellipsoid: those of Bessel 1841, none for
// the systems on WGS84. A grid applies only to the systems on Bessel 1841
// (GK, BesselGeo), None only to the others: nothing where it does not apply.
std::optional<TCoordinateSystem> WithDatumShift(const TCoordinateSystem& system,
                                                TDatumShift datumShift);

}  // namespace vectrail
