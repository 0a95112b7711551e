// What a drawing's coordinates look like: the number ranges by which a
// vertex tells the system it was drawn in, for the systems used for German
// and Swiss survey and planning work. Ranges, with X the easting and Y the
// northing (metres) or X the longitude and Y the latitude (degrees):
//
//   Gauss-Krüger, strip in front   X 2,000,000 to < 6,000,000   Y 5,000,000 to 6,300,000
//   UTM, zone number in front      X 32,000,000 to < 34,000,000 Y 5,000,000 to 6,300,000
//   UTM without its zone           X 100,000 to < 900,000       Y 5,000,000 to 6,300,000
//   Swiss grid LV03                X 450,000 to 850,000         Y 50,000 to 350,000
//   degrees                        X -180 to 180                Y -90 to 90
//
// The northings span Germany (5.2 to 6.1 million metres) with room to
// spare; the Swiss ranges those of LV03 over Switzerland and Liechtenstein
// (480,000 to 840,000 and 70,000 to 300,000) with a margin. No two ranges
// overlap. UTM without its zone is zone 32 or 33 in Germany: no number of
// the vertex tells which. Numbers that fit degrees fit most local drawings
// too (a plan of 150 by 80 m, a vertex at 0 / 0): they are degrees only
// where the user or the drawing says so, and then WGS84's (GPS, web maps),
// far more common in drawings than degrees on Bessel 1841.
#pragma once

#include <cstdint>

namespace vectrail {

enum class TNumberPattern {
  None,            // local coordinates or a system not listed above
  GaussKrueger,    // strip number in front of the easting
  UtmWithZone,     // zone number in front of the easting
  UtmWithoutZone,  // zone 32 or 33, not decided
  SwissGrid,
  Degrees,  // degrees or, as often, local coordinates
};

struct TVertexPattern {
  TNumberPattern Pattern = TNumberPattern::None;
  std::int32_t Zone = 0;  // UtmWithZone only: the leading zone number

  friend bool operator==(const TVertexPattern&, const TVertexPattern&) = default;
};

// The pattern of one vertex's numbers; None for a coordinate that is not finite.
TVertexPattern PatternOf(double x, double y);

}  // namespace vectrail
