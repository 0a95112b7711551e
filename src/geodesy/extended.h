#pragma once

namespace vectrail {

// 80-bit extended precision on x86-64: every value of the coordinate
// transformation is of this type.
using Extended = long double;

}  // namespace vectrail
