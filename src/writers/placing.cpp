#include "writers/placing.h"

#include "writers/coordinate_format.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

std::span<const TCoordinate> TPlacing::Place(std::span<const TVertex> vertices,
                                             std::size_t entityIndex, std::size_t first,
                                             std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    points_[i] = {vertices[first + i].X, vertices[first + i].Y};
  transform_.TransformForDecimals(points_.data(), results_.data(), count, kCoordinateDecimals);
  for (std::size_t i = 0; i < count; ++i)
    results_[i] = RequirePosition(results_[i], entityIndex, first + i);
  return {results_.data(), count};
}

}  // namespace vectrail
