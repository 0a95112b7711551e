// The transformation entry point: the system name resolved, then the point
// carried to WGS84 (prepared_transformation.cpp).
#include "geodesy/transform.h"

#include "geodesy/prepared_transformation.h"

namespace vectrail {

std::optional<TCoordinate> TransformToWGSGeo(const TCoordinate& point,
                                             std::string_view systemName) {
  const std::optional<TPreparedTransformation> prepared =
      TPreparedTransformation::FromSystemName(systemName);
  if (!prepared) return std::nullopt;
  return prepared->Transform(point);
}

}  // namespace vectrail
