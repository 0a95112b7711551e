// The scalar types the transformation's steps are written for: the 80-bit
// evaluation that every printed coordinate is rounded from, and the double
// fast path that is used where it prints alike (gauss_krueger_double.cpp).
#pragma once

#include <concepts>
#include <limits>

#include "geodesy/extended.h"

namespace vectrail {

// The double path's error bound counts roundings of u = 2⁻⁵³: binary64.
static_assert(std::numeric_limits<double>::is_iec559 &&
                  std::numeric_limits<double>::digits == 53,
              "double must be the IEEE 754 binary64 format");

// Each has a sine and cosine of its own (sin_cos.h).
template <typename T>
concept TransformScalar = std::same_as<T, Extended> || std::same_as<T, double>;

}  // namespace vectrail
