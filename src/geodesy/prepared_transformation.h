// A coordinate system resolved once into everything its points need: the
// grid or geographic first step, the ellipsoid quantities and the datum shift
// to WGS84. The writers transform a drawing's vertices through one of these.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "geodesy/coordinate.h"
#include "geodesy/datum_shift.h"
#include "geodesy/gauss_krueger_double.h"
#include "geodesy/tm_grid.h"

namespace vectrail {

// What one ellipsoid's points need, derived once.
struct TPreparedEllipsoid {
  TTransverseMercatorQuantities Grid;
  TGeocentricQuantities Geocentric;
  THelmertParameters ToWGS84;  // the parameters reversed
};

// The first step: how a point of the system becomes latitude and longitude.
enum class TFirstStep { TransverseMercator, Geographic, SwissGrid };

// The step from the first step's ellipsoid to WGS84. A datum on WGS84 needs
// none: its second seven-parameter step, from WGS84 to WGS84, leaves every
// finite point as it is and is never run.
enum class TDatumShiftKind { None, Helmert };

class TPreparedTransformation {
 public:
  // Nothing for a name that is no coordinate system.
  static std::optional<TPreparedTransformation> FromSystemName(std::string_view systemName);

  // WGS84 longitude (X) and latitude (Y) in degrees, in 80-bit precision; NaN
  // for a point without a position.
  TCoordinate Transform(const TCoordinate& point) const;

  // Transforms `count` points. Each result, rounded half away from zero to
  // `decimals` decimals, gives the digits and sign that Transform's result
  // gives; below that it may differ. Gauss-Krüger points go the
  // double-precision way where it is safe to (gauss_krueger_double.h).
  void TransformForDecimals(const TCoordinate* points, TCoordinate* results, std::size_t count,
                            int decimals) const;

 private:
  TPreparedTransformation() = default;

  TFirstStep firstStep_ = TFirstStep::Geographic;
  bool isUtm_ = false;
  std::int32_t zone_ = 0;
  const TPreparedEllipsoid* source_ = nullptr;
  TDatumShiftKind datumShift_ = TDatumShiftKind::None;
  // Gauss-Krüger to WGS84 only.
  const TGaussKruegerDouble* doublePath_ = nullptr;
};

}  // namespace vectrail
