// What a flattening gives back: the polyline, or why there is none.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "dxf/geometry/vector3.h"

namespace vectrail {

enum class TCurveFault {
  None,
  InvalidInput,   // non-finite numbers, non-positive radius or tolerance, bad knots...
  Degenerate,     // a curve of no extent (equal start and end angle, zero axis)
  TooManyPoints,  // the tolerance asks for more than kMaxCurvePoints points
};

// Beyond this a tolerance far below the drawing's size is taken for an error
// rather than filling the memory.
inline constexpr std::size_t kMaxCurvePoints = std::size_t{1} << 22;

struct TCurvePoints {
  std::vector<TVector3> Points;  // first and last point of the curve included
  TCurveFault Fault = TCurveFault::None;
};

inline bool IsUsableTolerance(double tolerance) {
  return tolerance > 0.0 && tolerance < std::numeric_limits<double>::infinity();
}

}  // namespace vectrail
