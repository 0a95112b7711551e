// The coordinate transformation of one coordinate system: the drawing's
// points to WGS84 longitude and latitude in degrees, everything the system
// needs resolved once.
#pragma once

#include <cstddef>
#include <optional>

#include "geodesy/coordinate.h"
#include "geodesy/coordinate_system.h"
#include "geodesy/datum_shift.h"
#include "geodesy/gauss_krueger_double.h"
#include "geodesy/local_grid.h"
#include "geodesy/no_position_reason.h"
#include "geodesy/ntv2_grid_shift.h"
#include "geodesy/number_pattern.h"
#include "geodesy/proj_crs_transform.h"
#include "geodesy/tm_grid.h"

namespace vectrail {

// A transformation that shifts the datum by a grid, or of a system that
// PROJ places, holds a PROJ context of its own, which one thread at a time may use: each copy
// opens its own, so a thread that transforms in parallel works on a copy, taken while no other
// thread uses the original.
class TTransformation {
 public:
  // Raises TMissingGridFile when the system's datum-shift grid cannot be
  // opened, TMissingProj when PROJ cannot place a system of TFirstStep::Proj. With
  // `requiredPattern`, a point of another number pattern (PatternOf; UTM points with the zone
  // in front count as one pattern whatever their zone) has no position: the system was found
  // from the drawing's first vertex, and a drawing holds one system. With `localGrid`, every
  // point is first placed on the system's grid by it (a drawing's GEODATA).
  explicit TTransformation(const TCoordinateSystem& system,
                           std::optional<TNumberPattern> requiredPattern = std::nullopt,
                           std::optional<TLocalGrid> localGrid = std::nullopt);

  // `point` is a grid point (easting X, northing Y) or, in a geographic
  // system, longitude X and latitude Y in degrees. The result: WGS84
  // longitude (X) and latitude (Y) in degrees, in 80-bit precision; NaN in
  // both for a point without a position (far outside any strip, outside the
  // system's area (TCoordinateSystem::Area) or the grid's, a UTM easting below
  // 1,000,000 that is negative, one whose completion gives another zone than
  // the system's, a grid easting outside its zone's or strip's eastings
  // (zone_eastings.h), a point of another pattern than the required one).
  TCoordinate Transform(const TCoordinate& point) const { return Place(point).Position; }

  // Why Transform gives `point` no position; OutsideArea for a point that has
  // one. Only for a point that failed: it costs a transformation.
  TNoPositionReason WhyNoPosition(const TCoordinate& point) const {
    return Place(point).Reason;
  }

  // Transforms `count` points. Each result, rounded half away from zero to
  // `decimals` decimals, gives the digits and sign that Transform's result
  // gives; below that it may differ. Gauss-Krüger points with the seven
  // parameters go the double-precision way where it is safe to
  // (gauss_krueger_double.h).
  void TransformForDecimals(const TCoordinate* points, TCoordinate* results, std::size_t count,
                            int decimals) const;

 private:
  // What the ellipsoid's points need, derived once.
  struct TPreparedEllipsoid {
    TTransverseMercatorQuantities Grid;
    TGeocentricQuantities Geocentric;
    THelmertParameters ToWGS84;  // the parameters reversed
  };
  static TPreparedEllipsoid Prepare(const TEllipsoid& ellipsoid);
  static const TGaussKruegerDouble& BesselGaussKruegerDouble();

  // Whether the point and its result may stand: the required pattern, the area.
  bool HasPattern(const TCoordinate& point) const;

  // Transform's result, and when it is none, why.
  struct TPlacement {
    TCoordinate Position;
    TNoPositionReason Reason = TNoPositionReason::OutsideArea;
  };
  TPlacement Place(const TCoordinate& point) const;
  TPlacement PlaceOnGrid(const TCoordinate& point) const;
  void TransformOnGrid(const TCoordinate* points, TCoordinate* results, std::size_t count,
                       int decimals) const;

  TCoordinateSystem system_;
  std::optional<TNumberPattern> requiredPattern_;
  std::optional<TLocalGrid> localGrid_;
  TPreparedEllipsoid ellipsoid_;
  // Gauss-Krüger on Bessel 1841 with the seven parameters only.
  const TGaussKruegerDouble* doublePath_ = nullptr;
  // The grid's PROJ context changes as it works, also for a const caller:
  // one thread at a time, as above.
  mutable std::optional<TNtv2GridShift> grid_;
  // A system of TFirstStep::Proj: the same holds for its PROJ context.
  mutable std::optional<TProjCrsTransform> proj_;
};

}  // namespace vectrail
