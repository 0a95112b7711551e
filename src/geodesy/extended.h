#pragma once

#include <limits>

namespace vectrail {

// 80-bit extended precision on x86-64: every value of the coordinate
// transformation is of this type.
using Extended = long double;

// The table-driven sine and cosine (sin_cos.cpp), the rounding trick in them
// and the coordinate formatter's exact digits all take Extended to be the
// x87 format: a 64-bit significand and a 15-bit exponent. Where long double
// is a plain double (MSVC, ARM) or a 113-bit quad (AArch64 Linux), they would
// print wrong coordinates; such a platform fails to build here instead.
static_assert(std::numeric_limits<Extended>::is_iec559 &&
                  std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the 80-bit x87 extended-precision format");

}  // namespace vectrail
