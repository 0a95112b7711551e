// Reference ellipsoids, each with the seven parameters that tie its datum to
// WGS84, and the quantities derived from an ellipsoid's two axes.
#pragma once

#include <string_view>

#include "geodesy/extended.h"

namespace vectrail {

// Applied as stored (position-vector convention), the seven parameters carry
// earth-centred cartesian coordinates from WGS84 into this ellipsoid's datum;
// with all seven signs reversed, from this datum to WGS84. Two ellipsoids are
// the same when all their values are.
struct TEllipsoid {
  std::string_view Name;
  Extended A = 0.0L;     // semi-major axis, metres
  Extended InvF = 0.0L;  // inverse flattening
  Extended DX = 0.0L;    // translation, metres
  Extended DY = 0.0L;
  Extended DZ = 0.0L;
  Extended ScalePpm = 0.0L;  // scale correction, parts per million
  Extended RX = 0.0L;        // rotations, arc seconds
  Extended RY = 0.0L;
  Extended RZ = 0.0L;

  bool operator==(const TEllipsoid&) const = default;
};

// Bessel 1841 with the old German datum (DHDN) to WGS84.
// Axes: the ellipsoid's defining values, EPSG ellipsoid 7004 (a = 6377397.155
// m, 1/f = 299.1528128); exact by definition, stored as the nearest 80-bit
// values (within 3e-20 relative).
// Seven parameters: EPSG transformation 1673, "DHDN to WGS 84 (1)" (from
// DHDN to ETRS89 (1), EPSG 1309, taking ETRS89 as WGS84), given there in the
// coordinate-frame convention as tX 582 m, tY 105 m, tZ 414 m, rX -1.04",
// rY -0.35", rZ +3.08", dS +8.3 ppm for DHDN to WGS84. Stored here for the
// opposite direction in the position-vector convention: the translations
// and the scale change sign, the rotations keep EPSG's signs (reversed once
// for the direction, once for the convention). EPSG gives its accuracy as
// 5 m, for the states of former West Germany; outside them it is worse
// (EPSG 15869 serves the eastern states, to 2 m, with other values).
inline constexpr TEllipsoid BesselEllipsoid{"Bessel 1841", 6377397.155L, 299.1528128L, -582.0L,
                                            -105.0L,       -414.0L,               // translation
                                            -8.3L,                                // scale
                                            -1.04L,        -0.35L,       3.08L};  // rotations

// Axes: the defining values of WGS84 (NIMA TR8350.2; EPSG ellipsoid 7030),
// a = 6378137 m, 1/f = 298.257223563, exact by definition. The seven
// parameters are zero: WGS84 is the datum the others are tied to.
inline constexpr TEllipsoid WGS84Ellipsoid{"WGS84", 6378137.0L, 298.257223563L, 0.0L, 0.0L,
                                           0.0L,    0.0L,       0.0L,           0.0L, 0.0L};

struct TEllipsoidQuantities {
  Extended F = 0.0L;         // flattening 1 / InvF
  Extended B = 0.0L;         // semi-minor axis (1 − f) · A
  Extended E2 = 0.0L;        // first eccentricity squared 2f − f²
  Extended E = 0.0L;         // first eccentricity √((A² − b²) / A²)
  Extended SecondE2 = 0.0L;  // second eccentricity squared 1 / (1 − e²) − 1
  Extended N = 0.0L;         // third flattening (A − b) / (A + b)
};

TEllipsoidQuantities DeriveQuantities(const TEllipsoid& ellipsoid);

}  // namespace vectrail
