#include "writers/vertex_without_position.h"

#include <cmath>

namespace vectrail {

namespace {

constexpr Extended kPoleLatitude = 90.0L;
constexpr Extended kHalfTurn = 180.0L;
constexpr Extended kFullTurn = 360.0L;

}  // namespace

TCoordinate RequirePosition(const TCoordinate& wgs, std::size_t entityIndex,
                            std::size_t vertexIndex) {
  if (!std::isfinite(wgs.X) || !std::isfinite(wgs.Y) || std::fabs(wgs.Y) > kPoleLatitude)
    throw TVertexWithoutPosition(entityIndex, vertexIndex);
  // The 80-bit remainder is the identity on [-180, 180] and slow: nearly
  // every point takes the test instead.
  if (std::fabs(wgs.X) <= kHalfTurn) return wgs;
  return {std::remainder(wgs.X, kFullTurn), wgs.Y};
}

}  // namespace vectrail
