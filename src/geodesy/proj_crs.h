// Coordinate systems as PROJ defines them: a system read by its EPSG code
// for placing a drawing, and the EPSG code a definition (the WKT of a .prj
// file) stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geodesy/coordinate_system.h"

namespace vectrail {

struct TProjLibrary;

struct TProjSystemRead {
  std::optional<TCoordinateSystem> System;
  std::string Error;  // one line, when System is empty
};

// EPSG:`code` as a system placed by PROJ (TFirstStep::Proj), with its area
// of use and its unit. Errors: a code PROJ does not know, a system that is
// neither projected nor geographic 2D (vertical, geocentric, compound).
// Without PROJ every code is taken, with no area: placing it fails at once
// (TMissingProj), telling what is missing.
TProjSystemRead ReadProjSystem(std::int32_t code);
// The same with PROJ's functions from `library`, none when it is null.
TProjSystemRead ReadProjSystem(std::int32_t code, const TProjLibrary* library);

struct TIdentifiedCrs {
  std::int32_t EpsgCode = 0;
  bool Geographic = false;  // degrees (longitude and latitude), not a grid
  std::string Name;         // EPSG's name of it: "ETRS89 / UTM zone 32N"
};

// The EPSG system that `definition` (WKT in any dialect, ESRI's without
// codes included, or anything else PROJ reads) stands for: its own EPSG
// code, or the best of PROJ's matches against EPSG's systems when that is
// 70 % or more. Nothing without PROJ, for text PROJ cannot read, a
// definition that is no coordinate system, or one without such a match.
std::optional<TIdentifiedCrs> IdentifyCrs(std::string_view definition);
std::optional<TIdentifiedCrs> IdentifyCrs(std::string_view definition,
                                          const TProjLibrary* library);

// What kind of coordinate system a definition is, by PROJ's type of it.
enum class TCrsKind { Projected, Geographic, Vertical, Compound, Geocentric, Other };

struct TCrsKindRead {
  TCrsKind Kind = TCrsKind::Other;
  std::string Name;  // the definition's own name of it
};

// Nothing without PROJ, or for text PROJ reads as no coordinate system.
std::optional<TCrsKindRead> ReadCrsKind(std::string_view definition);
std::optional<TCrsKindRead> ReadCrsKind(std::string_view definition,
                                        const TProjLibrary* library);

}  // namespace vectrail
