// Placing: the stage between reading and formatting that turns an entity's
// vertices into WGS84 positions, a block at a time, so that the
// transformation's per-run work is done once a block. Each position is
// exact to the digits the writers print; the formatters take positions and
// never see the transformation.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/drawing.h"
#include "geodesy/coordinate.h"
#include "geodesy/transformation.h"

namespace vectrail {

class TPlacing {
 public:
  static constexpr std::size_t kBlockSize = 256;

  // The transformation is used on the calling thread only: one TPlacing,
  // with a transformation of its own, per thread.
  explicit TPlacing(const TTransformation& transform) : transform_(transform) {}

  // The positions of vertices [first, first + count) of `entity`, the one
  // at `entityIndex`, count at most kBlockSize, longitudes within
  // [-180, 180]. Raises TVertexWithoutPosition at the first vertex that has
  // none, with its numbers, its drawing line and why.
  std::span<const TCoordinate> Place(const TPolylineView& entity, std::size_t entityIndex,
                                     std::size_t first, std::size_t count);

 private:
  const TTransformation& transform_;
  std::array<TCoordinate, kBlockSize>
      points_;  // the vertices' X and Y, in the drawing's system
  std::array<TCoordinate, kBlockSize> results_;  // WGS84 longitude and latitude
};

}  // namespace vectrail
