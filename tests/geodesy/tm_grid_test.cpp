#include "geodesy/tm_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/angles.h"

namespace vectrail {
namespace {

struct TGridCase {
  const char* Label;
  TEllipsoid Ellipsoid;
  bool IsUTM;
  Extended Easting, Northing;
  Extended LatitudeDegrees, LongitudeDegrees;
  Extended Tolerance;  // degrees: thirteen significant digits or better
};

TEST(TMGridToGeo, WorkedPoints) {
  const TGridCase cases[] = {
      {"GK on the central meridian of strip 3", BesselEllipsoid, false, 3500000.0L, 5500000.0L,
       49.63781609410756L, 9.0L, 5e-13L},
      {"GK 50 km west", BesselEllipsoid, false, 3450000.0L, 5500000.0L, 49.63574653095744L,
       8.307737143485467L, 5e-13L},
      {"GK strip 4", BesselEllipsoid, false, 4400000.0L, 5900000.0L, 53.22411434001744L,
       10.502517366381403L, 5e-13L},
      {"GK without strip number: strip 0", BesselEllipsoid, false, 450000.0L, 5500000.0L,
       49.63574653095744L, 8.307737143485467L - 9.0L, 5e-13L},
      {"UTM zone 32", WGS84Ellipsoid, true, 32450000.0L, 5500000.0L, 49.65047111796994L,
       8.307335627949753L, 5e-13L},
  };
  for (const TGridCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const TGeographic geo = TMGridToGeo(c.Ellipsoid, c.IsUTM, c.Easting, c.Northing);
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Latitude)), static_cast<double>(c.LatitudeDegrees),
                static_cast<double>(c.Tolerance));
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Longitude)),
                static_cast<double>(c.LongitudeDegrees), static_cast<double>(c.Tolerance));
  }
}

TEST(TMGridToGeo, FootpointInRadians) {
  const TGeographic geo = TMGridToGeo(BesselEllipsoid, false, 3500000.0L, 5500000.0L);
  EXPECT_NEAR(static_cast<double>(geo.Latitude), 0.8663433243416084, 1e-14);
  EXPECT_EQ(geo.Longitude, DegToRad(9.0L));
}

TEST(TMGridToGeo, ZeroNorthingIsTheEquatorAtAnyEasting) {
  for (const Extended easting : {3500000.0L, 3380000.0L, 5620000.0L}) {
    EXPECT_EQ(TMGridToGeo(BesselEllipsoid, false, easting, 0.0L).Latitude, 0.0L);
  }
}

TEST(TMGridToGeo, EastingWithoutAStripNumberYieldsNaN) {
  for (const Extended easting : {1e300L, -1e300L, std::numeric_limits<Extended>::infinity(),
                                 std::numeric_limits<Extended>::quiet_NaN()}) {
    SCOPED_TRACE(static_cast<double>(easting));
    const TGeographic geo = TMGridToGeo(BesselEllipsoid, false, easting, 5500000.0L);
    EXPECT_TRUE(std::isnan(geo.Latitude));
    EXPECT_TRUE(std::isnan(geo.Longitude));
  }
}

// The meridian arc is the integral of the meridian radius: checked by
// Simpson's rule, independent of the arc's series and of its summation.
TEST(MeridianArc, IsTheIntegralOfTheMeridianRadius) {
  constexpr int Intervals = 2000;
  for (const TEllipsoid& ellipsoid : {BesselEllipsoid, WGS84Ellipsoid}) {
    const TTransverseMercatorQuantities q = MakeTransverseMercatorQuantities(ellipsoid);
    for (const Extended degrees : {10.0L, 47.0L, 55.5L, 90.0L}) {
      SCOPED_TRACE(static_cast<double>(degrees));
      const Extended end = DegToRad(degrees);
      const Extended h = end / Intervals;
      Extended sum = MeridianRadius(q, 0.0L) + MeridianRadius(q, end);
      for (int i = 1; i < Intervals; ++i) sum += (i % 2 ? 4.0L : 2.0L) * MeridianRadius(q, i * h);
      EXPECT_NEAR(static_cast<double>(MeridianArc(q, end)), static_cast<double>(sum * h / 3.0L),
                  1e-6);
    }
  }
}

TEST(MeridianArc, BesselQuarterMeridian) {
  const TTransverseMercatorQuantities q = MakeTransverseMercatorQuantities(BesselEllipsoid);
  EXPECT_EQ(MeridianArc(q, 0.0L), 0.0L);
  EXPECT_NEAR(static_cast<double>(MeridianArc(q, kPi / 2.0L)), 10000855.7646, 1e-3);
}

TEST(Radii, AtTheEquatorAndThePole) {
  for (const TEllipsoid& ellipsoid : {BesselEllipsoid, WGS84Ellipsoid}) {
    SCOPED_TRACE(std::string(ellipsoid.Name));
    const TTransverseMercatorQuantities q = MakeTransverseMercatorQuantities(ellipsoid);
    const Extended a = ellipsoid.A;
    const Extended b = DeriveQuantities(ellipsoid).B;
    EXPECT_NEAR(static_cast<double>(MeridianRadius(q, 0.0L)), static_cast<double>(b * b / a), 1e-7);
    EXPECT_NEAR(static_cast<double>(PrimeVerticalRadius(q, 0.0L)), static_cast<double>(a), 1e-7);
    EXPECT_NEAR(static_cast<double>(MeridianRadius(q, kPi / 2.0L)), static_cast<double>(a * a / b),
                1e-7);
    EXPECT_NEAR(static_cast<double>(PrimeVerticalRadius(q, kPi / 2.0L)),
                static_cast<double>(a * a / b), 1e-7);
  }
}

}  // namespace
}  // namespace vectrail
