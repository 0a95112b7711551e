// Degrees and radians. Inside the coordinate transformation every angle is in
// radians; degrees enter and leave only through these two conversions, which
// always form the product or quotient with π first so that equal inputs give
// equal 80-bit results wherever they are converted.
#pragma once

#include "geodesy/extended.h"

namespace vectrail {

// The 80-bit value nearest to π.
inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;
inline constexpr Extended kDegreesPerHalfTurn = 180.0L;

// x · π / 180, the product first.
constexpr Extended DegToRad(Extended degrees) { return degrees * kPi / kDegreesPerHalfTurn; }

// x / π · 180, the quotient first.
constexpr Extended RadToDeg(Extended radians) { return radians / kPi * kDegreesPerHalfTurn; }

}  // namespace vectrail
