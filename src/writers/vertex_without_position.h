// A vertex that the transformation gives no position for (a coordinate far
// outside any strip or zone, an infinite one, a northing beyond the pole).
// No reader accepts "nan" or a latitude beyond 90 degrees, so the writer
// stops there instead of writing it.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "geodesy/coordinate.h"

namespace vectrail {

class TVertexWithoutPosition : public std::runtime_error {
 public:
  // Both indexes count from 0 in the drawing model as the writer reads it.
  TVertexWithoutPosition(std::size_t entityIndex, std::size_t vertexIndex)
      : std::runtime_error("vertex without a position"),
        entityIndex_(entityIndex),
        vertexIndex_(vertexIndex) {}

  std::size_t EntityIndex() const noexcept { return entityIndex_; }
  std::size_t VertexIndex() const noexcept { return vertexIndex_; }

 private:
  std::size_t entityIndex_;
  std::size_t vertexIndex_;
};

// The position to write for the transformed vertex `wgs` (X longitude, Y
// latitude, degrees), its longitude brought into [-180, 180]: a grid point
// east of the last zone's edge lies beyond 180 degrees. Raises
// TVertexWithoutPosition unless both are finite and the latitude lies
// within [-90, 90].
TCoordinate RequirePosition(const TCoordinate& wgs, std::size_t entityIndex,
                            std::size_t vertexIndex);

}  // namespace vectrail
