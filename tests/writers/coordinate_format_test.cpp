#include "writers/coordinate_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace vectrail {
namespace {

struct TFormatCase {
  Extended Value;
  std::size_t Width;
  const char* Expected;
};

std::string Format(Extended value, std::size_t width) {
  std::string text;
  AppendCoordinate(text, value, width);
  return text;
}

TEST(CoordinateFormat, Table) {
  const TFormatCase cases[] = {
      {52.5L, kGpxCoordinateWidth, "52.500000000"},
      {9.75L, kGpxCoordinateWidth, " 9.750000000"},
      {0.5L, kGpxCoordinateWidth, " 0.500000000"},
      {-0.5L, kGpxCoordinateWidth, "-0.500000000"},
      {123.25L, kGpxCoordinateWidth, "123.250000000"},
      {-123.25L, kGpxCoordinateWidth, "-123.250000000"},
      {9.75L, kUnpadded, "9.750000000"},
      {0.0L, kUnpadded, "0.000000000"},
      {-0.0L, kUnpadded, "0.000000000"},
      // Exact binary halves of the ninth decimal round away from zero.
      {1.0L / 1024, kUnpadded, "0.000976563"},
      {-1.0L / 1024, kUnpadded, "-0.000976563"},
      {5.0L / 1024, kUnpadded, "0.004882813"},
      // Just below and above a half: the exact binary value decides.
      {std::nextafter(1.0L / 1024, 0.0L), kUnpadded, "0.000976562"},
      {std::nextafter(1.0L / 1024, 1.0L), kUnpadded, "0.000976563"},
      {0.0000000004L, kUnpadded, "0.000000000"},
      {0.0000000006L, kUnpadded, "0.000000001"},
      {-0.0000000004L, kUnpadded, "-0.000000000"},
      {9.9999999996L, kGpxCoordinateWidth, "10.000000000"},
      {-9.9999999996L, kGpxCoordinateWidth, "-10.000000000"},
      {8.99896867552431L, kGpxCoordinateWidth, " 8.998968676"},
      {49.63671407140994L, kGpxCoordinateWidth, "49.636714071"},
      {LDBL_TRUE_MIN, kGpxCoordinateWidth, " 0.000000000"},
      // The ends of the range a position takes.
      {180.0L, kGpxCoordinateWidth, "180.000000000"},
      {-180.0L, kUnpadded, "-180.000000000"},
      {std::nextafter(180.0L, 0.0L), kUnpadded, "180.000000000"},
  };
  for (const TFormatCase& c : cases)
    EXPECT_EQ(Format(c.Value, c.Width), c.Expected)
        << "value " << static_cast<double>(c.Value) << " width " << c.Width;
}

TEST(CoordinateFormat, AppendsToWhatIsThere) {
  std::string text = "lat=\"";
  AppendCoordinate(text, 9.75L, kGpxCoordinateWidth);
  EXPECT_EQ(text, "lat=\" 9.750000000");
}

std::string FormatWithPrintf(Extended value) {
  const int length = std::snprintf(nullptr, 0, "%.9Lf", value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.9Lf", value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The C library prints the exact decimal value too, but breaks exact ties
// to even. A tie needs an odd mantissa times 2^-10, near 2^53, far beyond
// any position: over the range of positions both must agree.
TEST(CoordinateFormat, AgreesWithExactPrintingOverPositions) {
  std::mt19937_64 random(20091006);
  // A 64-bit mantissa times 2^-57 lies in [64, 128); the smallest exponent
  // leaves only zeros in nine decimals.
  std::uniform_int_distribution<int> exponents(-130, -57);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t mantissa = random() | (std::uint64_t{1} << 63) | 1;
    const int exponent = exponents(random);
    Extended value = std::ldexp(static_cast<Extended>(mantissa), exponent);
    if (i % 2 == 1) value = -value;
    ASSERT_EQ(Format(value, kUnpadded), FormatWithPrintf(value))
        << "mantissa " << mantissa << " exponent " << exponent;
  }
  // From 128 to 180 degrees the exponent is -56: the top of the range.
  std::uniform_int_distribution<std::uint64_t> topMantissas(std::uint64_t{1} << 63,
                                                            std::uint64_t{180} << 56);
  for (int i = 0; i < 2000; ++i) {
    const Extended value = std::ldexp(static_cast<Extended>(topMantissas(random)), -56);
    ASSERT_EQ(Format(value, kUnpadded), FormatWithPrintf(value));
  }
  for (Extended value : {180.0L, -180.0L, 90.0L, -90.0L, LDBL_MIN, LDBL_TRUE_MIN})
    EXPECT_EQ(Format(value, kUnpadded), FormatWithPrintf(value));
}

}  // namespace
}  // namespace vectrail
