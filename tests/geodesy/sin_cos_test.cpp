#include "geodesy/sin_cos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vectrail {
namespace {

// Against the library's sinl and cosl, over both signs, every table entry and
// the angles beyond the table.
TEST(SinCos, AgreesWithTheLibraryToTheLastPlaces) {
  constexpr int kSamples = 20000;
  constexpr Extended kSpan = 8.0L;
  constexpr Extended kTolerance = 4e-19L;  // a few units in the last place
  for (int i = 0; i <= kSamples; ++i) {
    const Extended angle = -kSpan + 2.0L * kSpan * i / kSamples + 1e-7L;
    const TSinCos result = SinCos(angle);
    ASSERT_LE(std::fabs(result.Sin - std::sin(angle)), kTolerance)
        << static_cast<double>(angle);
    ASSERT_LE(std::fabs(result.Cos - std::cos(angle)), kTolerance)
        << static_cast<double>(angle);
  }
}

// The double one, the C library's (glibc's; MinGW-w64's x87 fsincos on
// Windows), within an ulp of double of the 80-bit sinl and cosl, over the
// angles of latitudes and longitudes and beyond.
TEST(SinCos, DoubleWithinAnUlp) {
  constexpr int kSamples = 20000;
  constexpr double kSpan = 4.0;
  for (int i = 0; i <= kSamples; ++i) {
    const double angle = -kSpan + 2.0 * kSpan * i / kSamples + 1e-7;
    const TSinCosOf<double> result = SinCosOf(angle);
    const Extended exactSin = std::sin(static_cast<Extended>(angle));
    const Extended exactCos = std::cos(static_cast<Extended>(angle));
    const auto ulp = [](Extended value) {
      const double rounded = static_cast<double>(value);
      return static_cast<Extended>(std::nextafter(std::fabs(rounded), 2.0) -
                                   std::fabs(rounded));
    };
    ASSERT_LE(std::fabs(result.Sin - exactSin), ulp(exactSin)) << angle;
    ASSERT_LE(std::fabs(result.Cos - exactCos), ulp(exactCos)) << angle;
  }
}

TEST(SinCos, ExactValues) {
  EXPECT_EQ(SinCos(0.0L).Sin, 0.0L);
  EXPECT_EQ(SinCos(0.0L).Cos, 1.0L);
  EXPECT_TRUE(std::isnan(SinCos(std::numeric_limits<Extended>::quiet_NaN()).Sin));
  EXPECT_TRUE(std::isnan(SinCos(std::numeric_limits<Extended>::infinity()).Cos));
}

}  // namespace
}  // namespace vectrail
