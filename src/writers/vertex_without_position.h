// A vertex that the transformation gives no position for (outside the
// system's area or the grid's, beyond a pole, in no strip or zone, not a
// number, of another number pattern than `auto` found). No reader accepts
// "nan" or a latitude beyond 90 degrees, so the writer stops there instead
// of writing it. The exception gathers where and why as it passes: the
// writer knows the indexes, the entities' owner the numbers and the line,
// the transformation the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "core/drawing.h"
#include "geodesy/coordinate.h"
#include "geodesy/no_position_reason.h"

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

  // The vertex as drawn, and the drawing line where its coordinates begin
  // (0: not known).
  void Locate(const TVertex& numbers, std::int32_t line) noexcept {
    numbers_ = numbers;
    line_ = line;
  }
  const TVertex& Numbers() const noexcept { return numbers_; }
  std::int32_t Line() const noexcept { return line_; }

  void Explain(TNoPositionReason reason) noexcept { reason_ = reason; }
  TNoPositionReason Reason() const noexcept { return reason_; }

 private:
  std::size_t entityIndex_;
  std::size_t vertexIndex_;
  TVertex numbers_;
  std::int32_t line_ = 0;
  TNoPositionReason reason_ = TNoPositionReason::OutsideArea;
};

// The position to write for the transformed vertex `wgs` (X longitude, Y
// latitude, degrees), its longitude brought into [-180, 180]: a grid point
// east of the last zone's edge lies beyond 180 degrees. Raises
// TVertexWithoutPosition unless both are finite and the latitude lies
// within [-90, 90].
TCoordinate RequirePosition(const TCoordinate& wgs, std::size_t entityIndex,
                            std::size_t vertexIndex);

}  // namespace vectrail
