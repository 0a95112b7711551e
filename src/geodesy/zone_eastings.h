// The eastings a transverse Mercator zone or strip has, its number in front
// taken off: 500,000 m on the central meridian and at most 400 km to either
// side. A UTM zone (6°) reaches 334 km from its meridian at the equator
// (cs2cs EPSG:4326 EPSG:32632: 0° N 6° E is 166,021), a Gauss-Krüger strip
// (3°) in Germany 115 km (47° N 7.5° E is 3,385,994 in EPSG:31467), and
// drawings run over the edge by a few tens of kilometres at most. An easting
// outside is no point of the zone: a local drawing's numbers read as UTM
// without the zone (270 m: the Gulf of Guinea), or a digit lost.
#pragma once

#include <cmath>

namespace vectrail {

inline constexpr double kLowestZoneEasting = 100000.0;
inline constexpr double kHighestZoneEasting = 900000.0;

// The easting without the zone or strip number in its millions (the number
// taken toward zero, as the grid takes it): 512,345 for 32,512,345 and for
// 512,345; a negative easting stays negative.
inline double EastingInZone(double easting) {
  constexpr double kZoneEastingUnit = 1000000.0;
  return easting - std::trunc(easting / kZoneEastingUnit) * kZoneEastingUnit;
}

// NaN lies outside.
inline bool WithinZoneEastings(double easting) {
  const double inZone = EastingInZone(easting);
  return inZone >= kLowestZoneEasting && inZone <= kHighestZoneEasting;
}

}  // namespace vectrail
