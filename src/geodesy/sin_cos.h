// Sine and cosine of one angle together.
#pragma once

#include "geodesy/extended.h"

namespace vectrail {

struct TSinCos {
  Extended Sin = 0.0L;
  Extended Cos = 0.0L;
};

// Accurate to a few units in the last place; fast for angles up to about π in
// magnitude, the library's sinl and cosl beyond.
TSinCos SinCos(Extended angle);

}  // namespace vectrail
