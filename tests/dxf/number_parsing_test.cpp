#include "dxf/number_parsing.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace vectrail {
namespace {

struct IntegerCase {
  std::string text;
  std::int32_t value;
  bool complete;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class DxfInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(DxfInteger, GivesValueOfLongestValidPrefix) {
  const IntegerCase& c = GetParam();
  const TIntegerParse parsed = ParseDxfInteger(c.text);
  EXPECT_EQ(parsed.Value, c.value) << '"' << c.text << '"';
  EXPECT_EQ(parsed.Complete, c.complete) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, DxfInteger,
    ::testing::Values(
        // Decimal, with leading blanks and a sign.
        IntegerCase{"0", 0, true}, IntegerCase{"007", 7, true}, IntegerCase{"   42", 42, true},
        IntegerCase{"+8", 8, true}, IntegerCase{"-17", -17, true},
        IntegerCase{"2147483647", 2147483647, true},
        IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min(), true},
        // The three hexadecimal forms, with either case of letters.
        IntegerCase{"$1F", 31, true}, IntegerCase{"x1f", 31, true},
        IntegerCase{"X1F", 31, true}, IntegerCase{"0x1F", 31, true},
        IntegerCase{"0XaB", 171, true}, IntegerCase{"-$10", -16, true},
        IntegerCase{"$7FFFFFFF", 2147483647, true},
        IntegerCase{"-$80000000", std::numeric_limits<std::int32_t>::min(), true},
        // Malformed: the value is that of the longest valid prefix.
        IntegerCase{"", 0, false}, IntegerCase{"   ", 0, false}, IntegerCase{"+", 0, false},
        IntegerCase{"-", 0, false}, IntegerCase{"5 ", 5, false}, IntegerCase{"1.0", 1, false},
        IntegerCase{"12abc", 12, false}, IntegerCase{"\t10", 0, false},
        IntegerCase{"10\t", 10, false}, IntegerCase{"abc", 0, false},
        IntegerCase{"--1", 0, false}, IntegerCase{"1 0", 1, false}, IntegerCase{"$", 0, false},
        IntegerCase{"0x", 0, false}, IntegerCase{"$1G", 1, false}, IntegerCase{"1F", 1, false},
        // Beyond 32 bits: the digits that still fit.
        IntegerCase{"2147483648", 214748364, false},
        IntegerCase{"-2147483649", -214748364, false},
        IntegerCase{"$80000000", 0x8000000, false}));

struct CoordinateCase {
  std::string text;
  double value;
};

void PrintTo(const CoordinateCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class DxfCoordinate : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(DxfCoordinate, ParsesLocaleIndependentlyToLongestValidPrefix) {
  const CoordinateCase& c = GetParam();
  const double parsed = ParseDxfCoordinate(c.text);
  // Every expected value is the double nearest to its decimal text.
  EXPECT_EQ(parsed, c.value) << '"' << c.text << '"';
  EXPECT_EQ(std::signbit(parsed), std::signbit(c.value)) << '"' << c.text << '"';
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, DxfCoordinate,
    ::testing::Values(
        CoordinateCase{"3456789.123", 3456789.123},
        CoordinateCase{"5567890.4567", 5567890.4567}, CoordinateCase{"  -12.5", -12.5},
        CoordinateCase{"+7", 7.0}, CoordinateCase{"1e3", 1000.0},
        CoordinateCase{"1.5E-2", 0.015}, CoordinateCase{"2.5e+1", 25.0},
        CoordinateCase{".5", 0.5}, CoordinateCase{"5.", 5.0}, CoordinateCase{"0.1", 0.1},
        CoordinateCase{"-0", -0.0},
        CoordinateCase{"12345678901234567890", 12345678901234567890.0},
        // Fifteen digits are read by one division, sixteen by the library.
        CoordinateCase{"999999999999999", 999999999999999.0},
        CoordinateCase{"9007199254740993", 9007199254740992.0},
        CoordinateCase{"0.00000000000001", 1e-14}, CoordinateCase{"-0.000", -0.0},
        CoordinateCase{"3456789.1234567", 3456789.1234567},
        CoordinateCase{"3456789.12345678", 3456789.12345678},
        // Malformed: the longest valid prefix, 0 when there is none.
        CoordinateCase{"12abc", 12.0}, CoordinateCase{"1,5", 1.0}, CoordinateCase{"1e", 1.0},
        CoordinateCase{"1.5e+", 1.5}, CoordinateCase{"0x10", 0.0}, CoordinateCase{"7 ", 7.0},
        CoordinateCase{"", 0.0}, CoordinateCase{"   ", 0.0}, CoordinateCase{"-", 0.0},
        CoordinateCase{".", 0.0}, CoordinateCase{"abc", 0.0}, CoordinateCase{"\t1", 0.0},
        CoordinateCase{"--1", 0.0}, CoordinateCase{"+-1", 0.0}, CoordinateCase{"-+inf", 0.0},
        // An infinite coordinate as the C library prints it.
        CoordinateCase{"inf", kInfinity}, CoordinateCase{"-inf", -kInfinity},
        CoordinateCase{" +INF", kInfinity}, CoordinateCase{"Infinity", kInfinity},
        CoordinateCase{"infx", kInfinity},
        // Beyond the double range.
        CoordinateCase{"1e400", kInfinity}, CoordinateCase{"-1e400", -kInfinity},
        CoordinateCase{"1e-400", 0.0}, CoordinateCase{"-1e-400", -0.0},
        CoordinateCase{"0.00001e-320", 0.0}, CoordinateCase{"100000e304", kInfinity},
        CoordinateCase{std::string(400, '9'), kInfinity},
        CoordinateCase{"0." + std::string(400, '0') + "1", 0.0}));

// Millimetre and finer coordinates as drawings write them, and texts of up to
// seventeen digits: the same double as the C++ library's conversion gives.
TEST(DxfCoordinate, PlainDecimalsAgreeWithTheLibrary) {
  std::mt19937_64 random(20091006);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    const int fraction = static_cast<int>(random() % (digits + 1));
    std::string text;
    for (int d = 0; d < digits; ++d) {
      if (d == digits - fraction) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    double expected = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ParseDxfCoordinate(text), expected) << text;
  }
}

// An undefined coordinate as the C library prints it stays undefined: the
// vertex then has no position, and the conversion says where it stands.
TEST(DxfCoordinateNaN, NanInAnyCaseIsNaN) {
  for (const char* text : {"nan", "NaN", "-nan", "  NAN", "nan(0x7)"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(std::isnan(ParseDxfCoordinate(text)));
  }
}

}  // namespace
}  // namespace vectrail
