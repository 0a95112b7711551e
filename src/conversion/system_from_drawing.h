// The words the statuses use for the number patterns of a drawing's
// vertices, by which `auto` finds the system (system_table.h).
#pragma once

#include <string>

#include "geodesy/coordinate_system.h"
#include "geodesy/number_pattern.h"
#include "geodesy/system_table.h"

namespace vectrail {

// Whether vertices of the pattern belong to `system`'s kind of coordinates;
// numbers of degrees to none, since they may as well be local.
bool PatternFitsSystem(const TVertexPattern& pattern, const TCoordinateSystem& system);

// Whether the pattern is of a local drawing to `auto`: numbers of no map
// system, or small enough for degrees, which `auto` never takes them for.
bool IsLocalPattern(const TVertexPattern& pattern);

// The system whose numbers are degrees, where the user takes them for
// degrees: WGS84's.
TListedSystem DegreesSystem();

// The pattern in words: "Gauss-Krüger", "UTM zone 32 with the zone in front",
// "UTM without the zone number", "the Swiss grid", "degrees"; "no
// coordinate system".
std::string PatternWords(const TVertexPattern& pattern);

// The system `auto` found, as the Ready status names it: "UTM zone 32",
// "Swiss grid"; empty for Gauss-Krüger, whose status is that of -s GK, and
// for a pattern that decides no system.
std::string FoundSystemWords(const TVertexPattern& pattern);

}  // namespace vectrail
