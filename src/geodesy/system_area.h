// Where a coordinate system's points may lie: the area, in WGS84 degrees,
// outside which a point of the system is a mistake (a drawing in another
// system, a digit lost) rather than a place, and has no position.
//
//   GK, BesselGeo (DHDN on Bessel 1841)   5° to 16° E, 46.5° to 56° N
//   UTM zone z                            within 9° of the zone's central meridian,
//                                         80° S to 84° N
//   CH1903                                5.5° to 11° E, 45.5° to 48.2° N
//   WGSGeo                                anywhere
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace vectrail {

struct TSystemArea {
  double CentralLongitude = 0.0;  // degrees east
  double HalfWidth = 180.0;       // degrees of longitude either side
  double South = -90.0;
  double North = 90.0;

  // `longitude` in degrees, any turn of the globe (UTM zone 60 reaches past
  // 180° E); NaN lies outside.
  bool Contains(double longitude, double latitude) const {
    double offset = longitude - CentralLongitude;
    if (!(offset >= -180.0 && offset <= 180.0)) offset = std::remainder(offset, 360.0);
    return offset >= -HalfWidth && offset <= HalfWidth && latitude >= South &&
           latitude <= North;
  }

  bool operator==(const TSystemArea&) const = default;
};

inline constexpr TSystemArea kEverywhere{};
inline constexpr TSystemArea kDhdnArea{
    .CentralLongitude = 10.5, .HalfWidth = 5.5, .South = 46.5, .North = 56.0};
inline constexpr TSystemArea kSwissArea{
    .CentralLongitude = 8.25, .HalfWidth = 2.75, .South = 45.5, .North = 48.2};

// The zone's 6° and 3° more on either side: drawings run over a zone's edge.
constexpr TSystemArea UtmZoneArea(std::int32_t zone) {
  return {
      .CentralLongitude = 6.0 * zone - 183.0, .HalfWidth = 9.0, .South = -80.0, .North = 84.0};
}

// The area from its west and east edges (degrees east; an east edge below
// the west one crosses the antimeridian) and its south and north edges.
constexpr TSystemArea AreaBetween(double west, double south, double east, double north) {
  double width = east - west;
  if (width < 0.0) width += 360.0;
  double central = west + width / 2.0;
  if (central > 180.0) central -= 360.0;
  return {
      .CentralLongitude = central, .HalfWidth = width / 2.0, .South = south, .North = north};
}

// "5° E to 16° E, 46.5° N to 56° N"; "anywhere".
std::string AreaText(const TSystemArea& area);

}  // namespace vectrail
