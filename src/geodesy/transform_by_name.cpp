// The transformation entry point: the system name resolved, then the point
// carried to WGS84 (transformation.cpp).
#include "geodesy/transform_by_name.h"

#include "geodesy/system_name.h"
#include "geodesy/transformation.h"

namespace vectrail {

std::optional<TCoordinate> TransformToWGSGeo(const TCoordinate& point,
                                             std::string_view systemName) {
  const std::optional<TCoordinateSystem> system = ParseSystemName(systemName);
  if (!system) return std::nullopt;
  return TTransformation(*system).Transform(point);
}

}  // namespace vectrail
