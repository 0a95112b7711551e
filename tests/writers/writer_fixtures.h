// What the writer tests share: a transformation that gives the positions a
// test names, so output can be compared byte for byte, and the three counts
// a writer returns.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "core/drawing.h"
#include "geodesy/system_name.h"
#include "geodesy/transformation.h"

namespace vectrail::testing {

// Polylines, LwPolylines, Lines; -1 until the writer sets them.
struct TCounts {
  std::int32_t Polylines = -1, LwPolylines = -1, Lines = -1;

  bool operator==(const TCounts&) const = default;
};

inline void PrintTo(const TCounts& counts, std::ostream* out) {
  *out << counts.Polylines << '/' << counts.LwPolylines << '/' << counts.Lines;
}

// The drawing's vertices taken as WGS84 longitude and latitude in degrees:
// each vertex comes back as its own position (through radians and back,
// within 10⁻¹⁶ degrees, which nine decimals do not show), so a test writes
// the positions it wants as its vertices.
inline TTransformation PositionsAsVertices() {
  return TTransformation(*ParseSystemName("WGSGeo"));
}

// The worked example: two vertices at (52.5 N, 9.75 E) and (52.25 N,
// 10.125 E).
inline TPolyline WorkedExampleLine() {
  return TPolyline{TEntityKind::Line, false, "Strasse", {{9.75, 52.5, 0}, {10.125, 52.25, 0}}};
}

}  // namespace vectrail::testing
