// Degrees and radians. Inside the coordinate transformation every angle is in
// radians; degrees enter and leave only through these two conversions, which
// always form the product or quotient with π first so that equal inputs give
// equal results wherever they are converted.
#pragma once

#include "geodesy/extended.h"

namespace vectrail {

// The 80-bit value nearest to π.
inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;
inline constexpr Extended kDegreesPerHalfTurn = 180.0L;

// π in the scalar type T, rounded once from the 80-bit value.
template <typename T>
inline constexpr T kPiIn = static_cast<T>(kPi);
// The 80-bit π rounds to the double nearest π: no double rounding.
static_assert(kPiIn<double> == 3.14159265358979323846);

// x · π / 180, the product first.
template <typename T>
constexpr T DegToRadIn(T degrees) {
  return degrees * kPiIn<T> / static_cast<T>(kDegreesPerHalfTurn);
}

// x / π · 180, the quotient first.
template <typename T>
constexpr T RadToDegIn(T radians) {
  return radians / kPiIn<T> * static_cast<T>(kDegreesPerHalfTurn);
}

constexpr Extended DegToRad(Extended degrees) { return DegToRadIn(degrees); }
constexpr Extended RadToDeg(Extended radians) { return RadToDegIn(radians); }

}  // namespace vectrail
