/*
 * Copies up to 256 vertices into one array and transforms them into another; the returned view
 * lasts until the next call overwrites it.
 */
#include "writers/vertex_positions.h"

#include <algorithm>

#include "writers/coordinate_format.h"

namespace vectrail {

std::span<const TCoordinate> TVertexPositions::Block(std::span<const TVertex> vertices,
                                                     std::size_t first) {
  // `first` must not exceed the vertex count, or the unsigned difference wraps.
  const std::size_t count = std::min(kBlockSize, vertices.size() - first);
  for (std::size_t i = 0; i < count; ++i)
    points_[i] = {vertices[first + i].X, vertices[first + i].Y};
  transform_.TransformForDecimals(points_.data(), results_.data(), count, kCoordinateDecimals);
  return {results_.data(), count};
}

}  // namespace vectrail
