// Sine and cosine of one angle side by side, which the compiler evaluates in
// one call (sincosl) instead of two.
#pragma once

#include <cmath>

#include "geodesy/extended.h"

namespace vectrail {

struct TSinCos {
  Extended Sin = 0.0L;
  Extended Cos = 0.0L;
};

inline TSinCos SinCos(Extended angle) {
  return {std::sin(angle), std::cos(angle)};
}

}  // namespace vectrail
