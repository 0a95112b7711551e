// The double-precision Gauss-Krüger path against the 80-bit transformation:
// its error bound, and the digits that a caller rounding to nine decimals
// prints, over millions of points. The digits are printed by the C library
// (exact decimal expansion), not by the writers.
#include "geodesy/gauss_krueger_double.h"
#include "geodesy/transform_anywhere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "geodesy/reference_transform.h"
#include "geodesy/transformation.h"

namespace vectrail {
namespace {

constexpr int kNineDecimals = 9;
// The estimate that the derivation in gauss_krueger_double.cpp arrives at,
// a third of the bound that the callers use.
constexpr double kDerivedDifferenceDegrees = 3.4e-12;

const TTransformation& GaussKrueger() {
  static const TTransformation transformation(testing::Anywhere(kGaussKruegerSystem));
  return transformation;
}

const TGaussKruegerDouble& DoublePath() {
  static const TGaussKruegerDouble path(MakeTransverseMercatorQuantities(BesselEllipsoid),
                                        MakeGeocentricQuantities(BesselEllipsoid),
                                        MakeHelmertParameters(BesselEllipsoid, true),
                                        MakeGeocentricQuantities(WGS84Ellipsoid));
  return path;
}

std::string NineDecimals(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9Lf", value);
  return text;
}

double Uniform(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

// Where survey drawings lie: strips 2 to 5, ±150 km, about 47° to 55.5°;
// eastings and northings on whole millimetres, as drawings give them.
TCoordinate GermanPoint(std::mt19937_64& random) {
  const int strip = std::uniform_int_distribution<int>(2, 5)(random);
  const double easting =
      strip * 1e6 + 5e5 + std::round(Uniform(random, -150e3, 150e3) * 1e3) / 1e3;
  const double northing = std::round(Uniform(random, 5200e3, 6160e3) * 1e3) / 1e3;
  return {easting, northing};
}

// The whole range the double path accepts: strips 1 to 60, the whole strip
// width and more, the equator to 8,000 km north; any double.
TCoordinate RangePoint(std::mt19937_64& random) {
  const int strip = std::uniform_int_distribution<int>(1, 60)(random);
  return {strip * 1e6 + Uniform(random, 0.0, 1e6), Uniform(random, 0.0, 8000e3)};
}

struct TSpread {
  const char* Name;
  TCoordinate (*Generator)(std::mt19937_64&);
  int Points;
};

TEST(GaussKruegerDouble, WithinTheBoundAndPrintedAlike) {
  const TSpread spreads[] = {{"Germany", GermanPoint, 1'500'000},
                             {"range", RangePoint, 500'000}};
  constexpr std::size_t kBlock = 1024;
  std::mt19937_64 random(20091006);
  int naiveDifferences = 0;  // points whose digits the double result alone gets wrong
  for (const TSpread& spread : spreads) {
    SCOPED_TRACE(spread.Name);
    double largest = 0.0;
    std::vector<TCoordinate> points(kBlock), results(kBlock);
    for (int done = 0; done < spread.Points; done += static_cast<int>(kBlock)) {
      for (TCoordinate& point : points) point = spread.Generator(random);
      GaussKrueger().TransformForDecimals(points.data(), results.data(), kBlock, kNineDecimals);
      for (std::size_t i = 0; i < kBlock; ++i) {
        const TCoordinate exact = GaussKrueger().Transform(points[i]);
        double longitude = 0.0, latitude = 0.0;
        ASSERT_TRUE(DoublePath().ToWgs84Degrees(points[i].X, points[i].Y, longitude, latitude))
            << static_cast<double>(points[i].X) << " " << static_cast<double>(points[i].Y);
        largest = std::fmax(largest, static_cast<double>(std::fabs(longitude - exact.X)));
        largest = std::fmax(largest, static_cast<double>(std::fabs(latitude - exact.Y)));
        const std::string exactText = NineDecimals(exact.X) + " " + NineDecimals(exact.Y);
        const std::string resultText =
            NineDecimals(results[i].X) + " " + NineDecimals(results[i].Y);
        ASSERT_EQ(resultText, exactText)
            << static_cast<double>(points[i].X) << " " << static_cast<double>(points[i].Y);
        const bool tookDouble = results[i].X == longitude && results[i].Y == latitude;
        if (!tookDouble && NineDecimals(longitude) + " " + NineDecimals(latitude) != exactText)
          ++naiveDifferences;
      }
    }
    EXPECT_LE(largest, kDerivedDifferenceDegrees);
    ::testing::Test::RecordProperty(std::string("largest_difference_degrees_") + spread.Name,
                                    (::testing::Message() << largest).GetString());
  }
  // Without the recomputation near a boundary some points would print
  // differently: the sample reaches the cases that the guard is for.
  EXPECT_GT(naiveDifferences, 0);
}

// Outside its range the double path declines, and the points take the
// 80-bit way: the results are the 80-bit ones to the last bit.
TEST(GaussKruegerDouble, DeclinesOutsideItsRange) {
  constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
  const struct {
    TCoordinate Point;
    const char* Why;
  } cases[] = {
      {{999999.0L, 5500000.0L}, "strip 0"},
      {{61500000.0L, 5500000.0L}, "strip 61"},
      {{3500000.0L, -1.0L}, "south of the equator"},
      {{3500000.0L, 8000000.5L}, "north of 8,000 km"},
      {{3500000.0L + 0x1p-40L, 5500000.0L}, "an easting that is no double"},
      {{3500000.0L, 5500000.0L + 0x1p-40L}, "a northing that is no double"},
      {{kNaN, 5500000.0L}, "no easting"},
      {{3500000.0L, std::numeric_limits<Extended>::infinity()}, "an infinite northing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    double longitude = 0.0, latitude = 0.0;
    EXPECT_FALSE(DoublePath().ToWgs84Degrees(c.Point.X, c.Point.Y, longitude, latitude));
    TCoordinate result;
    GaussKrueger().TransformForDecimals(&c.Point, &result, 1, kNineDecimals);
    const TCoordinate exact = GaussKrueger().Transform(c.Point);
    EXPECT_TRUE((result.X == exact.X || (std::isnan(result.X) && std::isnan(exact.X))) &&
                (result.Y == exact.Y || (std::isnan(result.Y) && std::isnan(exact.Y))));
  }
}

// A point on a strip edge belongs to the strip whose number the easting's
// millions give, in both ways: 4,000,000 lies in strip 4, 500 km west of
// 12°, and the double just below it in strip 3, 500 km east of 9°; the two
// longitudes differ by about 0.1°, so a wrong strip cannot pass. The
// transformation gives such eastings no position (zone_eastings.h): the
// literal transcription stands for the 80-bit way.
TEST(GaussKruegerDouble, StripEdgesTakeTheSameStrip) {
  for (const Extended easting :
       {4000000.0L, static_cast<Extended>(std::nextafter(4e6, 0.0)), 3000000.0L, 1000000.0L}) {
    const TCoordinate point{easting, 5500000.0L};
    double longitude = 0.0, latitude = 0.0;
    ASSERT_TRUE(DoublePath().ToWgs84Degrees(point.X, point.Y, longitude, latitude));
    const TCoordinate exact = *reference::TransformToWGSGeo(point, "GK");
    EXPECT_NEAR(longitude, static_cast<double>(exact.X), kDoublePathBoundDegrees)
        << static_cast<double>(easting);
    EXPECT_NEAR(latitude, static_cast<double>(exact.Y), kDoublePathBoundDegrees);
  }
}

}  // namespace
}  // namespace vectrail
