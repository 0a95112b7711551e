#include "writers/coordinate_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace vectrail {

namespace {

__extension__ typedef unsigned __int128 TUInt128;

static_assert(std::numeric_limits<Extended>::digits <= 64,
              "the mantissa must fit a 64-bit integer");

constexpr std::uint64_t kDecimalScale = 1'000'000'000;  // 10^kCoordinateDecimals
constexpr int kScaleBits = 30;                           // 10^9 < 2^30
constexpr int kMantissaBits = 64;
// Up to this binary exponent the scaled value m * 10^9 * 2^e fits 128 bits.
constexpr int kLargestShiftIn128Bits = 128 - kMantissaBits - kScaleBits;
constexpr int kLimbDigits = 9;
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbShiftStep = 32;

constexpr std::string_view kNotANumber = "Nan";
constexpr std::string_view kPlusInfinity = "+Inf";
constexpr std::string_view kMinusInfinity = "-Inf";

constexpr int kMaxDigits64 = 20;  // of 2^64 - 1
// An integer part beyond 64 bits is printed as two halves split at 10^19.
constexpr int kLowHalfDigits = 19;
constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000u;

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

void AppendDigits(std::string& out, std::uint64_t number, int minimumDigits) {
  char digits[kMaxDigits64];
  char* const end = digits + sizeof digits;
  out.append(PutDigits(end, number, minimumDigits), end);
}

// The decimal digits of mantissa * 2^shift, for values beyond 128 bits:
// a big integer in limbs of nine decimal digits, least significant first.
void AppendLargeInteger(std::string& out, std::uint64_t mantissa, int shift) {
  std::vector<std::uint32_t> limbs;
  for (; mantissa != 0; mantissa /= kLimbBase)
    limbs.push_back(static_cast<std::uint32_t>(mantissa % kLimbBase));
  while (shift > 0) {
    const int step = shift < kLimbShiftStep ? shift : kLimbShiftStep;
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t current = (std::uint64_t{limb} << step) + carry;
      limb = static_cast<std::uint32_t>(current % kLimbBase);
      carry = current / kLimbBase;
    }
    for (; carry != 0; carry /= kLimbBase)
      limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    shift -= step;
  }
  AppendDigits(out, limbs.back(), 1);
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb)
    AppendDigits(out, *limb, kLimbDigits);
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

// The longest text below 2^128 units of the ninth decimal, with its sign.
constexpr int kMaxFixedChars = 2 * kMaxDigits64 + 1 + kCoordinateDecimals + 1;

// magnitude = significand * 2^shift exactly; a subnormal's exponent is that
// of the smallest normal.
int ShiftOf(const TExtendedBits& bits) {
  return (bits.BiasedExponent == 0 ? 1 : bits.BiasedExponent) - kExponentBias -
         (kMantissaBits - 1);
}

// The text of a finite `value` that is an integer far beyond any
// coordinate: no decimals to round.
std::string LargeText(Extended value) {
  const TExtendedBits bits = BitsOf(std::fabs(value));
  std::string text = value < 0 ? "-" : "";
  AppendLargeInteger(text, bits.Significand, ShiftOf(bits));
  text += '.';
  text.append(kCoordinateDecimals, '0');
  return text;
}

// The text of the finite `value` in `text` (kMaxFixedChars long); empty
// for a value beyond 128 bits of the ninth decimal (LargeText).
std::string_view FixedText(Extended value, char* text) {
  const bool negative = value < 0;
  const TExtendedBits bits = BitsOf(std::fabs(value));
  const std::uint64_t mantissa = bits.Significand;
  const int shift = ShiftOf(bits);
  if (shift > kLargestShiftIn128Bits) return {};
  const TUInt128 scaled = TUInt128{mantissa} * kDecimalScale;
  TUInt128 rounded = 0;
  if (shift >= 0) {
    rounded = scaled << shift;
  } else if (-shift < 128) {
    const int dropped = -shift;
    rounded = scaled >> dropped;
    const TUInt128 remainder = scaled & ((TUInt128{1} << dropped) - 1);
    if (remainder >= (TUInt128{1} << (dropped - 1))) ++rounded;  // half away
  }
  // Digits go backwards into one buffer. Coordinates fit 64 bits and take
  // 64-bit divisions by constants only.
  char* const end = text + kMaxFixedChars;
  char* start = nullptr;
  if (rounded >> 64 == 0) {
    const auto units = static_cast<std::uint64_t>(rounded);
    start = PutDigits(end, units % kDecimalScale, kCoordinateDecimals);
    *--start = '.';
    start = PutDigits(start, units / kDecimalScale, 1);
  } else {
    const TUInt128 integerPart = rounded / kDecimalScale;
    const auto decimals = static_cast<std::uint64_t>(rounded - integerPart * kDecimalScale);
    start = PutDigits(end, decimals, kCoordinateDecimals);
    *--start = '.';
    if (integerPart >> 64 == 0) {
      start = PutDigits(start, static_cast<std::uint64_t>(integerPart), 1);
    } else {
      start = PutDigits(start, static_cast<std::uint64_t>(integerPart % kTenToThe19),
                        kLowHalfDigits);
      start = PutDigits(start, static_cast<std::uint64_t>(integerPart / kTenToThe19), 1);
    }
  }
  if (negative) *--start = '-';
  return std::string_view(start, static_cast<std::size_t>(end - start));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

}  // namespace

void AppendCoordinate(std::string& out, Extended value, std::size_t width) {
  if (std::isnan(value)) {
    AppendPadded(out, kNotANumber, width);
  } else if (std::isinf(value)) {
    AppendPadded(out, value < 0 ? kMinusInfinity : kPlusInfinity, width);
  } else {
    char text[kMaxFixedChars];
    const std::string_view fixed = FixedText(value, text);
    if (!fixed.empty()) {
      AppendPadded(out, fixed, width);
    } else {
      AppendPadded(out, LargeText(value), width);
    }
  }
}

}  // namespace vectrail
