/*
 * Takes blocks of points to WGS84 by one of two routes: a prepared transformation that handles the
 * whole block, or a function called point by point. TransformationFrom builds the function route
 * for Beta2007 and the prepared one otherwise, and returns nullopt for a system it cannot use.
 */
#include "writers/transformation.h"

#include <string>
#include <utility>

#include "geodesy/grid_transform.h"
#include "geodesy/transform.h"
#include "writers/coordinate_format.h"

namespace vectrail {

TTransformation::TTransformation()
    : prepared_(TPreparedTransformation::FromSystemName(kGaussKruegerSystem)) {}

TTransformation::TTransformation(TPreparedTransformation prepared)
    : prepared_(std::move(prepared)) {}

void TTransformation::TransformBlock(const TCoordinate* points, TCoordinate* results,
                                     std::size_t count) const {
  if (prepared_) {
    prepared_->TransformForDecimals(points, results, count, kCoordinateDecimals);
  } else {
    for (std::size_t i = 0; i < count; ++i) results[i] = function_(points[i]);
  }
}

std::optional<TTransformation> TransformationFrom(std::string_view systemName,
                                                  TDatumShift datumShift) {
  // Tested first, so a shift that does not suit the system ends here before any grid is opened.
  if (!DatumShiftAppliesTo(datumShift, systemName)) return std::nullopt;
  if (datumShift == TDatumShift::Beta2007) {
    std::optional<TGridTransformation> grid =
        TGridTransformation::For(systemName, std::string(kBeta2007GridFile));
    if (!grid) return std::nullopt;
    // The function owns the grid; `mutable` lets a call change it, even through the const
    // TransformBlock.
    return TTransformation(
        [grid = std::move(*grid)](const TCoordinate& point) mutable { return grid(point); });
  }
  std::optional<TPreparedTransformation> prepared =
      TPreparedTransformation::FromSystemName(systemName);
  if (!prepared) return std::nullopt;
  return TTransformation(std::move(*prepared));
}

TCoordinate TransformGaussKrueger(const TCoordinate& point) {
  return *TransformToWGSGeo(point, kGaussKruegerSystem);
}

}  // namespace vectrail
