#include "writers/transformation.h"

#include <string>

#include "geodesy/system_name.h"
#include "geodesy/transform.h"

namespace vectrail {

std::optional<TTransformation> TransformationFrom(std::string_view systemName) {
  if (!ParseSystemName(systemName)) return std::nullopt;
  return TTransformation(
      [name = std::string(systemName)](const TCoordinate& point) {
        return *TransformToWGSGeo(point, name);
      });
}

TCoordinate TransformGaussKrueger(const TCoordinate& point) {
  return *TransformToWGSGeo(point, kGaussKruegerSystem);
}

}  // namespace vectrail
