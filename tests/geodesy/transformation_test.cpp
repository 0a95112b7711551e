// The transformation with the BETA2007 grid as its datum shift; the seven
// parameters are measured through TransformToWGSGeo (transform_test.cpp) and
// the double path (gauss_krueger_double_test.cpp).
#include "geodesy/transformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "geodesy/datum_shift_choice.h"
#include "geodesy/ground_distance.h"
#include "geodesy/system_name.h"
#include "support/beta2007_grid.h"

namespace vectrail {
namespace {

using testing::GroundDistance;

TTransformation Beta2007(std::string_view systemName) {
  const std::optional<TCoordinateSystem> system = ParseSystemName(systemName);
  const std::optional<TCoordinateSystem> shifted =
      system ? WithDatumShift(*system, TDatumShift::Beta2007) : std::nullopt;
  if (!shifted) throw std::logic_error("no grid transformation for " + std::string(systemName));
  return TTransformation(*shifted);
}

// Rows of the official BETA2007 test data set of the German federal mapping
// agency (BKG): DHDN longitude and latitude to ETRS89, degrees.
struct TOfficialRow {
  TCoordinate Dhdn;
  TCoordinate Etrs89;
};
const TOfficialRow kOfficialRows[] = {
    {{7.483333333333L, 53.500000000000L}, {7.482506019176L, 53.498461143331L}},
    {{10.333333333333L, 48.833333333333L}, {10.332117283303L, 48.832327188640L}},
    {{8.000000000000L, 50.083333333333L}, {7.999097344043L, 50.082172046476L}},
    {{13.000000000000L, 51.783333333333L}, {12.998336654827L, 51.782006921265L}},
    {{8.500000000000L, 54.716666666667L}, {8.499027339833L, 54.714992333813L}},
    {{12.950000000000L, 47.650000000000L}, {12.948437185277L, 47.649155713893L}},
};

TEST(Beta2007Transformation, OfficialTestPointsWithinOneMillimetre) {
  VECTRAIL_SKIP_WITHOUT_BETA2007_GRID();
  const TTransformation transformation = Beta2007("BesselGeo");
  for (const TOfficialRow& row : kOfficialRows) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<double>(row.Dhdn.X) << " " << static_cast<double>(row.Dhdn.Y));
    EXPECT_LE(GroundDistance(transformation.Transform(row.Dhdn), row.Etrs89), 0.001L);
  }
}

// GK takes the transverse Mercator inverse of the seven-parameter path: the
// worked point E 3,500,000, N 5,500,000 lies at 9°, 49.63781609410756° on
// Bessel 1841 (a literal evaluation of the inverse), and the grid then
// shifts it as it shifts that geographic point.
TEST(Beta2007Transformation, GaussKruegerSharesTheGridInverse) {
  VECTRAIL_SKIP_WITHOUT_BETA2007_GRID();
  const TTransformation gk = Beta2007("GK");
  const TTransformation geographic = Beta2007("BesselGeo");
  const TCoordinate viaGrid = gk.Transform({3500000.0L, 5500000.0L});
  const TCoordinate viaGeographic = geographic.Transform({9.0L, 49.63781609410756L});
  EXPECT_NEAR(static_cast<double>(viaGrid.X), static_cast<double>(viaGeographic.X), 1e-12);
  EXPECT_NEAR(static_cast<double>(viaGrid.Y), static_cast<double>(viaGeographic.Y), 1e-12);
}

// The grid covers Germany only; beyond it, and for points without any
// position on Bessel 1841, there is none.
TEST(Beta2007Transformation, NoPositionOutsideTheGrid) {
  VECTRAIL_SKIP_WITHOUT_BETA2007_GRID();
  const struct {
    const char* System;
    TCoordinate Point;
    const char* Where;
    TNoPositionReason Reason;
  } cases[] = {
      {"BesselGeo", {2.35L, 48.85L}, "Paris", TNoPositionReason::OutsideArea},
      {"BesselGeo", {10.0L, 60.0L}, "Norway", TNoPositionReason::OutsideArea},
      // West of the grid's edge at 5.4167° E (gdalinfo BETA2007.gsb), east of
      // the area's at 5° E.
      {"BesselGeo", {5.2L, 49.99L}, "the Saar's west", TNoPositionReason::OutsideGrid},
      {"GK",
       {3500000.0L, 4500000.0L},
       "strip 3, 40.6 degrees north",
       TNoPositionReason::OutsideArea},
      {"GK", {1e300L, 5500000.0L}, "no strip at all", TNoPositionReason::NoSuchStrip},
  };
  for (const auto& c : cases) {
    const TTransformation transformation = Beta2007(c.System);
    const TCoordinate result = transformation.Transform(c.Point);
    EXPECT_TRUE(std::isnan(result.X) && std::isnan(result.Y)) << c.Where;
    EXPECT_EQ(transformation.WhyNoPosition(c.Point), c.Reason) << c.Where;
  }
}

TEST(Beta2007Transformation, MissingGridFileIsNamed) {
  try {
    TNtv2GridShift("NO_SUCH_GRID.gsb");
    FAIL() << "no TMissingGridFile";
  } catch (const TMissingGridFile& missing) {
    EXPECT_EQ(missing.FileName(), "NO_SUCH_GRID.gsb");
  }
}

// Each copy has a PROJ context of its own: copies work after the original is
// gone, and on threads of their own at the same time.
TEST(Beta2007Transformation, CopiesWorkApartAndInParallel) {
  VECTRAIL_SKIP_WITHOUT_BETA2007_GRID();
  std::optional<TTransformation> original = Beta2007("BesselGeo");
  std::vector<TTransformation> copies(2, *original);
  original.reset();

  std::vector<std::vector<TCoordinate>> results(copies.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < copies.size(); ++t) {
    threads.emplace_back([&copies, &results, t] {
      for (int pass = 0; pass < 200; ++pass)
        for (const TOfficialRow& row : kOfficialRows)
          results[t].push_back(copies[t].Transform(row.Dhdn));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<TCoordinate>& result : results) {
    ASSERT_EQ(result.size(), 200 * std::size(kOfficialRows));
    for (std::size_t i = 0; i < result.size(); ++i)
      EXPECT_LE(GroundDistance(result[i], kOfficialRows[i % std::size(kOfficialRows)].Etrs89),
                0.001L);
  }
}

// Each way a point fails, told by the transformation that failed it.
TEST(Transformation, TellsWhyAPointHasNoPosition) {
  constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
  const struct {
    const char* System;
    std::optional<TNumberPattern> Required;
    TCoordinate Point;
    TNoPositionReason Reason;
  } cases[] = {
      {"GK", std::nullopt, {kNaN, 5500000.0L}, TNoPositionReason::NotANumber},
      {"GK", std::nullopt, {3500000.0L, HUGE_VALL}, TNoPositionReason::NotANumber},
      {"GK", std::nullopt, {1e16L, 5500000.0L}, TNoPositionReason::NoSuchStrip},
      {"GK", std::nullopt, {3500000.0L, 4500000.0L}, TNoPositionReason::OutsideArea},
      // A negative easting, and a last digit of zone 32 before the numbers of zone 33.
      {"UTM32", std::nullopt, {-100.0L, 5500000.0L}, TNoPositionReason::NoSuchZone},
      {"UTM33", std::nullopt, {2450000.0L, 5500000.0L}, TNoPositionReason::NoSuchZone},
      {"WGSGeo", std::nullopt, {10.0L, 95.0L}, TNoPositionReason::BeyondPole},
      {"WGSGeo", std::nullopt, {10.0L, -90.5L}, TNoPositionReason::BeyondPole},
      {"CH1903", std::nullopt, {600000.0L, 600000.0L}, TNoPositionReason::OutsideArea},
      // `auto` found Gauss-Krüger; Swiss numbers follow.
      {"GK",
       TNumberPattern::GaussKrueger,
       {600000.0L, 200000.0L},
       TNoPositionReason::OtherPattern},
      {"GK", TNumberPattern::GaussKrueger, {kNaN, kNaN}, TNoPositionReason::OtherPattern},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.System);
    const TTransformation transformation(*ParseSystemName(c.System), c.Required);
    const TCoordinate result = transformation.Transform(c.Point);
    EXPECT_TRUE(std::isnan(result.X) && std::isnan(result.Y));
    EXPECT_EQ(transformation.WhyNoPosition(c.Point), c.Reason);
  }
}

// A grid easting without the zone or strip number in front lies between
// 100,000 and 900,000 m. Every point here lies within its system's area
// (cs2cs EPSG:32632, EPSG:31467 to 31468 give the longitudes), so that this
// rule alone refuses it, in the 80-bit way and in Gauss-Krüger's double way.
TEST(Transformation, EastingsOutsideTheZoneHaveNoPosition) {
  const struct {
    const char* System;
    TCoordinate Point;
    bool Placed;
  } cases[] = {
      {"UTM32", {270.0L, 170.0L}, false},           // a local plan: 0.0015° N, 4.514° E
      {"UTM32", {100000.0L, 5500000.0L}, true},     // 3.472° E
      {"UTM32", {99999.0L, 5500000.0L}, false},     // 3.472° E
      {"UTM32", {900000.0L, 5500000.0L}, true},     // 14.528° E
      {"UTM32", {950000.0L, 5500000.0L}, false},    // 15.215° E
      {"UTM32", {2950000.0L, 5500000.0L}, false},   // the zone's last digit in front
      {"UTM32", {32050000.0L, 5500000.0L}, false},  // the whole zone in front: 2.785° E
      {"UTM32", {32100000.0L, 5500000.0L}, true},   // 3.472° E
      {"GK", {3900000.0L, 5500000.0L}, true},       // 14.523° E
      {"GK", {3950000.0L, 5500000.0L}, false},      // 15.209° E
      {"GK", {4050000.0L, 5500000.0L}, false},      // 5.788° E
      {"GK", {4100000.0L, 5500000.0L}, true},       // 6.475° E
      {"GK", {2950000.0L, 5500000.0L}, false},      // 12.210° E
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.System << " " << static_cast<double>(c.Point.X));
    const TTransformation transformation(*ParseSystemName(c.System));
    const TCoordinate result = transformation.Transform(c.Point);
    EXPECT_EQ(std::isnan(result.X), !c.Placed);
    TCoordinate rounded;
    transformation.TransformForDecimals(&c.Point, &rounded, 1, 9);
    EXPECT_EQ(std::isnan(rounded.X), !c.Placed);
    if (!c.Placed) {
      EXPECT_EQ(transformation.WhyNoPosition(c.Point), TNoPositionReason::OutsideZoneEastings);
    }
  }
}

}  // namespace
}  // namespace vectrail
