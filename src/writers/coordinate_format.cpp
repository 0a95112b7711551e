#include "writers/coordinate_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace vectrail {

namespace {

__extension__ typedef unsigned __int128 TUInt128;

constexpr std::uint64_t kDecimalScale = 1'000'000'000;  // 10^kCoordinateDecimals
constexpr int kMantissaBits = 64;

constexpr int kMaxDigits64 = 20;  // of 2^64 - 1

// "00" to "99": the digits go two at a time, half the divisions.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of `number`, at least `minimumDigits` of them with
// leading zeros, backwards from `end`; returns where they start.
char* PutDigits(char* end, std::uint64_t number, int minimumDigits) {
  char* start = end;
  while (number >= 100) {
    start -= 2;
    std::memcpy(start, kDigitPairs + 2 * (number % 100), 2);
    number /= 100;
  }
  if (number >= 10) {
    start -= 2;
    std::memcpy(start, kDigitPairs + 2 * number, 2);
  } else {
    *--start = static_cast<char>('0' + number);
  }
  while (end - start < minimumDigits) *--start = '0';
  return start;
}

// The 80-bit value's own fields: the significand with its explicit leading
// bit, and the biased exponent beside the sign.
struct TExtendedBits {
  std::uint64_t Significand;
  int BiasedExponent;
};

static_assert(std::numeric_limits<Extended>::digits == kMantissaBits &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit format");
constexpr int kExponentBias = 16383;
constexpr int kExponentMask = 0x7FFF;

TExtendedBits BitsOf(Extended value) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof bytes);
  TExtendedBits bits;
  std::memcpy(&bits.Significand, bytes, sizeof bits.Significand);
  std::uint16_t signAndExponent = 0;
  std::memcpy(&signAndExponent, bytes + sizeof bits.Significand, sizeof signAndExponent);
  bits.BiasedExponent = signAndExponent & kExponentMask;
  return bits;
}

// A count of units of the ninth decimal below 2^64, its sign and its point.
constexpr int kMaxFixedChars = kMaxDigits64 + 2;

// magnitude = significand * 2^shift exactly; a subnormal's exponent is that
// of the smallest normal.
int ShiftOf(const TExtendedBits& bits) {
  return (bits.BiasedExponent == 0 ? 1 : bits.BiasedExponent) - kExponentBias -
         (kMantissaBits - 1);
}

// The text of `value`, a position in degrees, in `text` (kMaxFixedChars
// long). Within 180 degrees the shift is -56 or less, and the value counted
// in units of the ninth decimal fits 64 bits.
std::string_view FixedText(Extended value, char* text) {
  const bool negative = value < 0;
  const TExtendedBits bits = BitsOf(std::fabs(value));
  const int dropped = -ShiftOf(bits);
  const TUInt128 scaled = TUInt128{bits.Significand} * kDecimalScale;
  std::uint64_t units = 0;  // all bits dropped: rounds to zero
  if (dropped < 128) {
    TUInt128 rounded = scaled >> dropped;
    const TUInt128 remainder = scaled & ((TUInt128{1} << dropped) - 1);
    if (remainder >= (TUInt128{1} << (dropped - 1))) ++rounded;  // half away
    units = static_cast<std::uint64_t>(rounded);
  }
  // Digits go backwards into one buffer, by 64-bit divisions by constants.
  char* const end = text + kMaxFixedChars;
  char* start = PutDigits(end, units % kDecimalScale, kCoordinateDecimals);
  *--start = '.';
  start = PutDigits(start, units / kDecimalScale, 1);
  if (negative) *--start = '-';
  return std::string_view(start, static_cast<std::size_t>(end - start));
}

}  // namespace

void AppendCoordinate(std::string& out, Extended value, std::size_t width) {
  char text[kMaxFixedChars];
  const std::string_view fixed = FixedText(value, text);
  if (fixed.size() < width) out.append(width - fixed.size(), ' ');
  out.append(fixed);
}

}  // namespace vectrail
