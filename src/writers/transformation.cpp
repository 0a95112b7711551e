#include "writers/transformation.h"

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

std::optional<TTransformation> TransformationFrom(std::string_view systemName) {
  std::optional<TPreparedTransformation> prepared =
      TPreparedTransformation::FromSystemName(systemName);
  if (!prepared) return std::nullopt;
  return TTransformation(std::move(*prepared));
}

TCoordinate TransformGaussKrueger(const TCoordinate& point) {
  return *TransformToWGSGeo(point, kGaussKruegerSystem);
}

}  // namespace vectrail
