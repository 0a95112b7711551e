#include "geodesy/swiss_grid.h"

#include <gtest/gtest.h>

#include "geodesy/angles.h"  // RadToDeg

namespace vectrail {
namespace {

struct TSwissCase {
  const char* Label;
  Extended Y, X, Height;
  Extended LatitudeDegrees, LongitudeDegrees, EllipsoidalHeight;
};

// Worked by hand from swisstopo's approximate formulas: at the projection
// centre the reduced coordinates are 0, leaving the constant terms
// 16.9023892 and 2.6779094 (units of 10,000") and 49.55 m.
TEST(SwissGridToGeo, WorkedPoints) {
  const TSwissCase cases[] = {
      {"projection centre", 600000.0L, 200000.0L, 0.0L, 46.95108111111111L, 7.438637222222222L,
       49.55L},
      {"100 km east and south", 700000.0L, 100000.0L, 0.0L, 46.04412677777778L,
       8.730499333333333L, 50.554L},
      {"height carried through", 700000.0L, 100000.0L, 500.0L, 46.04412677777778L,
       8.730499333333333L, 550.554L},
  };
  for (const TSwissCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const TGeodetic geo = SwissGridToGeo(c.Y, c.X, c.Height);
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Latitude)),
                static_cast<double>(c.LatitudeDegrees), 5e-13);
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Longitude)),
                static_cast<double>(c.LongitudeDegrees), 5e-14);
    EXPECT_NEAR(static_cast<double>(geo.Height), static_cast<double>(c.EllipsoidalHeight),
                1e-12);
  }
}

}  // namespace
}  // namespace vectrail
