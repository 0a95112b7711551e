// The number format of every height in the output files: fixed point with
// three decimals, millimetres in a drawing drawn in metres, finer than any
// survey's heights; a full stop as decimal separator whatever the locale.
#pragma once

#include <string>

#include "geodesy/coordinate.h"

namespace vectrail {

inline constexpr int kHeightDecimals = 3;

// Appends `height`, which must be finite, rounded to the nearest of the
// exact binary value. A height that rounds to zero has no minus sign.
void AppendHeight(std::string& out, double height);

// "lon,lat" or, with `withHeight`, "lon,lat,height": a KML tuple, the
// numbers of a GeoJSON position.
void AppendLonLatHeight(std::string& out, const TCoordinate& wgs, double height,
                        bool withHeight);

}  // namespace vectrail
