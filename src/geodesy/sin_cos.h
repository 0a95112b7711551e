// Sine and cosine of one angle together.
#pragma once

#include <cmath>

#include "geodesy/extended.h"

namespace vectrail {

template <typename T>
struct TSinCosOf {
  T Sin = 0;
  T Cos = 0;
};

using TSinCos = TSinCosOf<Extended>;

// Accurate to a few units in the last place; fast for angles up to about π in
// magnitude, the library's sinl and cosl beyond.
TSinCos SinCos(Extended angle);

// The sine and cosine that the transformation's templates use for their
// scalar type: the table-driven one above in 80 bits, the C library's
// (within an ulp) in double.
template <typename T>
TSinCosOf<T> SinCosOf(T angle) = delete;

template <>
inline TSinCos SinCosOf<Extended>(Extended angle) {
  return SinCos(angle);
}

template <>
inline TSinCosOf<double> SinCosOf<double>(double angle) {
  return {std::sin(angle), std::cos(angle)};
}

}  // namespace vectrail
