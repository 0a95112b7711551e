/*
 * Tests TransformToWGSGeo from a system name and a point to a WGS84 position, with longitude in X
 * and latitude in Y. It separates three outcomes: a known name with a usable point gives a
 * position, an unknown name gives an empty optional, and a known name with an unusable point gives
 * a value whose coordinates are both NaN. Callers therefore have to check the optional and then
 * the numbers.
 */
#include "geodesy/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace vectrail {
namespace {

struct TTransformCase {
  const char* System;
  Extended X, Y;
  Extended Longitude, Latitude;
  Extended Tolerance;  // degrees: thirteen significant digits or better
};

TEST(TransformToWGSGeo, WorkedPoints) {
  // The first GK row and the BesselGeo row are the same place, before and after the projection is
  // undone, so they share one result; if only GK fails, look at the projection rather than the
  // datum shift. The UTM32 rows give one easting bare, with the zone's last digit and with the
  // whole zone in front, while 33500000 counts in zone 33 and lands on 15°.
  const TTransformCase cases[] = {
      {"GK", 3500000.0L, 5500000.0L, 8.99896867552431L, 49.63671407140994L, 5e-12L},
      {"GK", 3450000.0L, 5500000.0L, 8.30680545716312L, 49.634642462874936L, 5e-12L},
      {"GK", 4400000.0L, 5900000.0L, 10.501218372667932L, 53.22261427384394L, 5e-12L},
      {"BesselGeo", 9.0L, 49.63781609410756L, 8.99896867552431L, 49.63671407140994L, 5e-12L},
      {"WGSGeo", 8.5L, 50.25L, 8.5L, 50.25L, 1e-17L},
      {"UTM32", 450000.0L, 5500000.0L, 8.307335627949753L, 49.65047111796994L, 5e-12L},
      {"UTM32", 2450000.0L, 5500000.0L, 8.307335627949753L, 49.65047111796994L, 5e-12L},
      {"UTM32", 32450000.0L, 5500000.0L, 8.307335627949753L, 49.65047111796994L, 5e-12L},
      {"UTM32", 33500000.0L, 5500000.0L, 15.0L, 49.6525429224505L, 5e-12L},
      {"UTM33", 500000.0L, 5500000.0L, 15.0L, 49.6525429224505L, 5e-12L},
      {"CH1903", 600000.0L, 200000.0L, 7.438637222222222L, 46.95108111111111L, 5e-12L},
      {"CH1903", 700000.0L, 100000.0L, 8.730499333333333L, 46.04412677777777L, 5e-12L},
  };
  for (const TTransformCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.System << " " << static_cast<double>(c.X) << " " << static_cast<double>(c.Y));
    const std::optional<TCoordinate> result = TransformToWGSGeo({c.X, c.Y}, c.System);
    // ASSERT ends the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(static_cast<double>(result->X), static_cast<double>(c.Longitude),
                static_cast<double>(c.Tolerance));
    EXPECT_NEAR(static_cast<double>(result->Y), static_cast<double>(c.Latitude),
                static_cast<double>(c.Tolerance));
  }
}

TEST(TransformToWGSGeo, UnrecognisedNameGivesNoResult) {
  // The point is a valid GK one, so only the name can cause the refusal. Case and trailing spaces
  // count, and UTM zones run from 1 to 60.
  for (const char* name : {"gk", "GK ", "", "Gauss-Krueger", "WGS84", "UTM0", "UTM61"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TransformToWGSGeo({3500000.0L, 5500000.0L}, name).has_value());
  }
}

// A coordinate that overflowed while the drawing was read must not hang the
// conversion: it comes back as NaN, and the writers refuse the vertex.
TEST(TransformToWGSGeo, PointsWithoutAPositionComeBackAsNaN) {
  constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
  constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
  // One bad coordinate is enough to lose both results, so no half-valid position gets out. The
  // 1e300 eastings are finite but belong to no strip.
  const TCoordinate cases[] = {
      {kNaN, 5500000.0L},       {3500000.0L, kNaN},    {kInfinity, 5500000.0L},
      {3500000.0L, -kInfinity}, {1e300L, 5500000.0L}, {-1e300L, 5500000.0L},
  };
  for (const TCoordinate& point : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<double>(point.X) << " " << static_cast<double>(point.Y));
    const std::optional<TCoordinate> result = TransformToWGSGeo(point, "GK");
    // The name is recognised, so the optional is filled even though the point has no position.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(std::isnan(result->X));
    EXPECT_TRUE(std::isnan(result->Y));
  }
}

}  // namespace
}  // namespace vectrail
