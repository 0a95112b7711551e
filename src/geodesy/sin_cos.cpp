// Sine and cosine together, table-driven.
//
// Method: the angle x is split as x = j·P + r with P the 80-bit value of π/64,
// j a whole number and |r| ≤ P/2 about; j·P is rounded to 80 bits the same way
// as the table's own arguments, so that the subtraction is exact (Sterbenz).
// sin(j·P) and cos(j·P) come from a table computed once with the library's sinl
// and cosl; sin r and cos r from their Taylor series to r⁹ and r⁸ in Horner
// form, whose first omitted terms lie below 10⁻²² relative; the addition
// theorems join the two (Tang, "Table-lookup algorithms for elementary functions and their
// error analysis", 1991).
//
// Why: glibc's 80-bit sinl and cosl take 80 to 350 ns for angles of the size
// of a latitude, which would make them most of a coordinate transformation's
// cost. Beyond the table, the library is called.
#include "geodesy/sin_cos.h"

#include <array>
#include <cmath>

#include "geodesy/angles.h"

namespace vectrail {
namespace {

constexpr int kTableSteps = 64;  // table spacing π/64: |r| ≤ π/128
constexpr Extended kTableSpacing = kPi / kTableSteps;
constexpr Extended kTableSpacingsPerRadian = kTableSteps / kPi;
constexpr int kTableSize = kTableSteps + 1;  // 0 to π
// Every angle below this rounds to a table entry, π at most.
constexpr Extended kTableReach = (kTableSteps + 0.25L) * kTableSpacing;
constexpr int kTaylorTerms = 4;
// Adding and subtracting 2⁶³ rounds a non-negative 80-bit value below 2⁶² to
// the nearest whole number: far cheaper than nearbyintl.
constexpr Extended kRoundingShift = 9223372036854775808.0L;

using TTable = std::array<TSinCos, kTableSize>;

TTable MakeTable() {
  TTable table;
  for (int j = 0; j < kTableSize; ++j) {
    const Extended angle = static_cast<Extended>(j) * kTableSpacing;
    table[j] = {std::sin(angle), std::cos(angle)};
  }
  return table;
}

// Reciprocals 1 / (k (k + 1)) for the nested Taylor factors: sine odd k, cosine even k.
constexpr std::array<Extended, 2 * kTaylorTerms + 1> MakeTaylorFactors() {
  std::array<Extended, 2 * kTaylorTerms + 1> factors{};
  for (int k = 1; k <= 2 * kTaylorTerms; ++k)
    factors[k] = 1.0L / (static_cast<Extended>(k) * static_cast<Extended>(k + 1));
  return factors;
}
constexpr auto kTaylorFactors = MakeTaylorFactors();

// sin r = r (1 − r²/(2·3) (1 − r²/(4·5) (1 − ...))),
// cos r = 1 − r²/(1·2) (1 − r²/(3·4) (1 − ...)).
TSinCos SmallAngleSinCos(Extended r) {
  const Extended r2 = r * r;
  Extended sinFactor = 1.0L;
  Extended cosFactor = 1.0L;
  for (int k = 2 * kTaylorTerms; k >= 2; k -= 2) {
    sinFactor = 1.0L - r2 * kTaylorFactors[k] * sinFactor;
    cosFactor = 1.0L - r2 * kTaylorFactors[k - 1] * cosFactor;
  }
  return {r * sinFactor, cosFactor};
}

}  // namespace

TSinCos SinCos(Extended angle) {
  static const TTable table = MakeTable();
  const Extended magnitude = std::fabs(angle);
  if (!(magnitude < kTableReach)) return {std::sin(angle), std::cos(angle)};

  const Extended steps =
      (magnitude * kTableSpacingsPerRadian + kRoundingShift) - kRoundingShift;

  const Extended r = magnitude - steps * kTableSpacing;
  const TSinCos small = SmallAngleSinCos(r);
  // Through double: x87 conversion to an integer reloads the control word.
  const TSinCos& base = table[static_cast<int>(static_cast<double>(steps))];
  const Extended sine = base.Sin * small.Cos + base.Cos * small.Sin;
  const Extended cosine = base.Cos * small.Cos - base.Sin * small.Sin;
  return {angle < 0.0L ? -sine : sine, cosine};
}

}  // namespace vectrail
