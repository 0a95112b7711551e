#include "writers/transformation.h"

#include "geodesy/transform.h"

namespace vectrail {

std::optional<TTransformation> TransformationFrom(std::string_view systemName) {
  // The entry point answers every point of a known system, so one probe tells
  // whether the name is known.
  if (!TransformToWGSGeo(TCoordinate{}, systemName)) return std::nullopt;
  return TTransformation(
      [name = std::string(systemName)](const TCoordinate& point) {
        return *TransformToWGSGeo(point, name);
      });
}

TCoordinate TransformGaussKrueger(const TCoordinate& point) {
  return *TransformToWGSGeo(point, kGaussKruegerSystem);
}

}  // namespace vectrail
