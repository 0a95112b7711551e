#include "geodesy/swiss_grid.h"

#include <gtest/gtest.h>

#include "geodesy/angles.h"

namespace vectrail {
namespace {

struct TSwissCase {
  const char* Label;
  Extended Y, X, Height;
  Extended LatitudeDegrees, LongitudeDegrees, EllipsoidalHeight;
};

TEST(SwissGridToGeo, WorkedPoints) {
  const TSwissCase cases[] = {
      {"projection centre", 600000.0L, 200000.0L, 0.0L, 16.9023892L * 100.0L / 36.0L,
       2.6779094L * 100.0L / 36.0L, 49.55L},
      {"100 km east and south", 700000.0L, 100000.0L, 0.0L, 46.04412677777778L, 8.730499333333333L,
       50.554L},
      {"height carried through", 700000.0L, 100000.0L, 500.0L, 46.04412677777778L,
       8.730499333333333L, 550.554L},
  };
  for (const TSwissCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const TGeodetic geo = SwissGridToGeo(c.Y, c.X, c.Height);
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Latitude)), static_cast<double>(c.LatitudeDegrees),
                5e-13);
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Longitude)),
                static_cast<double>(c.LongitudeDegrees), 5e-14);
    EXPECT_NEAR(static_cast<double>(geo.Height), static_cast<double>(c.EllipsoidalHeight), 1e-12);
  }
}

TEST(SwissGridToGeo, ProjectionCentreInRadians) {
  const TGeodetic geo = SwissGridToGeo(600000.0L, 200000.0L, 0.0L);
  EXPECT_EQ(geo.Longitude, DegToRad(2.6779094L * 100.0L / 36.0L));
  EXPECT_EQ(geo.Latitude, DegToRad(16.9023892L * 100.0L / 36.0L));
}

}  // namespace
}  // namespace vectrail
