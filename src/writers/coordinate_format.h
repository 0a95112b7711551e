// The number format of every latitude and longitude in the output files:
// fixed point with nine decimals, rounded half away from zero from the exact
// binary value, a full stop as decimal separator whatever the locale.
#pragma once

#include <cstddef>
#include <string>

#include "geodesy/extended.h"

namespace vectrail {

inline constexpr int kCoordinateDecimals = 9;

// GPX right-aligns coordinates in a field of this width; OSM does not pad,
// since libosmium rejects a location with leading blanks.
inline constexpr std::size_t kGpxCoordinateWidth = 12;
inline constexpr std::size_t kUnpadded = 0;

// Appends `value` to `out`, with leading blanks up to `width` characters; a
// longer text is appended whole. `value` is a position in degrees, finite
// and within [-180, 180]: RequirePosition (vertex_without_position.h) lets
// no other reach here.
void AppendCoordinate(std::string& out, Extended value, std::size_t width);

}  // namespace vectrail
