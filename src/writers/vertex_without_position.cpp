#include "writers/vertex_without_position.h"

#include <cmath>

namespace vectrail {

void RequirePosition(const TCoordinate& wgs, std::size_t entityIndex,
                     std::size_t vertexIndex) {
  if (!std::isfinite(wgs.X) || !std::isfinite(wgs.Y))
    throw TVertexWithoutPosition(entityIndex, vertexIndex);
}

}  // namespace vectrail
