// The WGS84 positions of an entity's vertices, transformed a block at a
// time so that the transformation's per-run work is done once a block, each
// exact to the digits the writers print.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/drawing.h"
#include "geodesy/coordinate.h"
#include "geodesy/transformation.h"

namespace vectrail {

class TVertexPositions {
 public:
  static constexpr std::size_t kBlockSize = 256;

  explicit TVertexPositions(const TTransformation& transform) : transform_(transform) {}

  // The positions of vertices [first, first + kBlockSize) or up to the end.
  std::span<const TCoordinate> Block(std::span<const TVertex> vertices, std::size_t first);

 private:
  const TTransformation& transform_;
  std::array<TCoordinate, kBlockSize>
      points_;  // the vertices' X and Y, in the drawing's system
  std::array<TCoordinate, kBlockSize> results_;  // WGS84 longitude and latitude
};

}  // namespace vectrail
