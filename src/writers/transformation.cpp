#include "writers/transformation.h"

#include <string>
#include <utility>

#include "geodesy/grid_transform.h"
#include "geodesy/transform.h"

namespace vectrail {

std::optional<TTransformation> TransformationFrom(std::string_view systemName,
                                                  TDatumShift datumShift) {
  if (!DatumShiftAppliesTo(datumShift, systemName)) return std::nullopt;
  if (datumShift == TDatumShift::Beta2007) {
    std::optional<TGridTransformation> grid =
        TGridTransformation::For(systemName, std::string(kBeta2007GridFile));
    if (!grid) return std::nullopt;
    return TTransformation(
        [grid = std::move(*grid)](const TCoordinate& point) mutable { return grid(point); });
  }
  return TTransformation(
      [name = std::string(systemName)](const TCoordinate& point) {
        return *TransformToWGSGeo(point, name);
      });
}

TCoordinate TransformGaussKrueger(const TCoordinate& point) {
  return *TransformToWGSGeo(point, kGaussKruegerSystem);
}

}  // namespace vectrail
