// A coordinate system as the transformation takes it: how a point becomes
// latitude and longitude, on which ellipsoid, and how its datum is shifted
// to WGS84, and where its points may lie.
#pragma once

#include <cstdint>

#include "geodesy/ellipsoid.h"
#include "geodesy/system_area.h"

namespace vectrail {

// How a point of the system becomes latitude and longitude.
enum class TFirstStep {
  GaussKruegerGrid,  // transverse Mercator, 3° strips, the strip number in the easting's
                     // millions
  UtmGrid,           // transverse Mercator, 6° zones; the zone completes an easting without it
  SwissGrid,         // CH1903 by its polynomials, straight to WGS84
  Geographic,        // longitude and latitude in degrees
  Proj,              // any system PROJ knows by its EPSG code, straight to WGS84 by PROJ
};

// From the first step's ellipsoid to WGS84.
enum class TDatumShift {
  None,      // the ellipsoid is WGS84's, or the first step ends on WGS84
  Helmert,   // the seven parameters of the ellipsoid
  Beta2007,  // the official NTv2 grid of Germany, for Bessel 1841 only
};

// Where a system's own numbers may lie, east first: the box around its
// area of use in them. Outside it PROJ's inverse projection may wrap a
// longitude round the earth into the area (an easting of 3e7 in EPSG:3857
// at 90.5° W) instead of failing. Empty (MinX > MaxX): not known.
struct TGridBounds {
  double MinX = 1.0, MinY = 1.0, MaxX = -1.0, MaxY = -1.0;

  constexpr bool Contains(double x, double y) const {
    return MinX > MaxX || (x >= MinX && x <= MaxX && y >= MinY && y <= MaxY);
  }
  bool operator==(const TGridBounds&) const = default;
};

struct TCoordinateSystem {
  TFirstStep FirstStep = TFirstStep::Geographic;
  TEllipsoid Ellipsoid = WGS84Ellipsoid;  // the first step's; the Swiss polynomials need none
  std::int32_t Zone = 0;                  // UTM only: 1 to 60
  TDatumShift DatumShift = TDatumShift::None;
  // A point whose WGS84 position falls outside has none. UTM: the area of
  // the system's zone, moved with the zone a point carries in front.
  TSystemArea Area = kEverywhere;
  // Proj only: the EPSG code, whether the numbers are angles (a geographic
  // system) and the size of their unit, in metres or, for angles, radians.
  std::int32_t EpsgCode = 0;
  bool Angular = false;
  double UnitSize = 1.0;
  TGridBounds Bounds = {};

  bool operator==(const TCoordinateSystem&) const = default;
};

inline constexpr TCoordinateSystem kGaussKruegerSystem{
    .FirstStep = TFirstStep::GaussKruegerGrid,
    .Ellipsoid = BesselEllipsoid,
    .DatumShift = TDatumShift::Helmert,
    .Area = kDhdnArea};
inline constexpr TCoordinateSystem kBesselGeographicSystem{.FirstStep = TFirstStep::Geographic,
                                                           .Ellipsoid = BesselEllipsoid,
                                                           .DatumShift = TDatumShift::Helmert,
                                                           .Area = kDhdnArea};
inline constexpr TCoordinateSystem kSwissGridSystem{.FirstStep = TFirstStep::SwissGrid,
                                                    .Area = kSwissArea};
inline constexpr TCoordinateSystem kWgs84GeographicSystem{.FirstStep = TFirstStep::Geographic};

// Whether its points are longitude and latitude rather than a grid's.
constexpr bool IsGeographic(const TCoordinateSystem& system) {
  return system.FirstStep == TFirstStep::Geographic ||
         (system.FirstStep == TFirstStep::Proj && system.Angular);
}

constexpr TCoordinateSystem UtmSystem(std::int32_t zone) {
  return {.FirstStep = TFirstStep::UtmGrid,
          .Ellipsoid = WGS84Ellipsoid,
          .Zone = zone,
          .Area = UtmZoneArea(zone)};
}

}  // namespace vectrail
