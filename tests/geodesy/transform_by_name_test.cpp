#include "geodesy/transform_by_name.h"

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
  Extended Tolerance;  // degrees
};

// Expected values: PROJ 9.1.1's cct -d 15, except CH1903.
// GK: +proj=pipeline +step +inv +proj=tmerc +ellps=bessel +lon_0=9 (12)
//   +x_0=3500000 (4500000) +k=1 +step +proj=cart +ellps=bessel
//   +step +proj=helmert +x=582 +y=105 +z=414 +rx=1.039991368071645
//   +ry=0.3499970950241113 +rz=-3.0799744362121797 +s=8.3
//   +convention=position_vector +step +inv +proj=cart +ellps=WGS84;
//   BesselGeo the same from +proj=unitconvert +xy_in=deg +xy_out=rad on.
//   These are EPSG 1673's rotations (1.04", 0.35", -3.08") divided by
//   1 + 8.3e-6: PROJ's helmert scales the rotated vector, the program adds
//   the rotation unscaled (datum_shift.cpp), and so both run one formula.
//   With EPSG's rotations as given PROJ differs by up to 1e-8 degrees
//   (0.7 mm), which proj_oracle_test.cpp allows for in metres.
// UTM: +proj=pipeline +step +inv +proj=utm +zone=32 (33) +ellps=WGS84.
// The program agreed with all of these within 3e-13 degrees (latitudes;
// longitudes within 2e-14): kProj allows three times that, 0.1 micrometre.
// CH1903: swisstopo's approximate formulas ("Approximate formulas for the
// transformation between Swiss projection coordinates and WGS84"), worked
// exactly by hand in fractions: 600000 200000 gives 2.6779094 and
// 16.9023892 in units of 10000", times 100 / 36 for degrees; 700000 100000
// (y' = 0.1, x' = -0.1) gives lambda 13095749 / 1500000 and phi
// 414397141 / 9000000 degrees.
constexpr Extended kProj = 1e-12L;

TEST(TransformToWGSGeo, WorkedPoints) {
  const TTransformCase cases[] = {
      {"GK", 3500000.0L, 5500000.0L, 8.998968675524313L, 49.636714071410218L, kProj},
      {"GK", 3450000.0L, 5500000.0L, 8.306805457163117L, 49.634642462875220L, kProj},
      {"GK", 4400000.0L, 5900000.0L, 10.501218372667932L, 53.222614273844002L, kProj},
      {"BesselGeo", 9.0L, 49.63781609410756L, 8.998968675524310L, 49.636714071409926L, kProj},
      {"WGSGeo", 8.5L, 50.25L, 8.5L, 50.25L, 1e-17L},  // passed through
      {"UTM32", 450000.0L, 5500000.0L, 8.307335627949749L, 49.650471117970234L, kProj},
      // The zone's last digit or its whole number in front of the easting;
      // one of another zone counts in that zone.
      {"UTM32", 2450000.0L, 5500000.0L, 8.307335627949749L, 49.650471117970234L, kProj},
      {"UTM32", 32450000.0L, 5500000.0L, 8.307335627949749L, 49.650471117970234L, kProj},
      {"UTM32", 33500000.0L, 5500000.0L, 14.999999999999982L, 49.652542922450777L, kProj},
      {"UTM33", 500000.0L, 5500000.0L, 14.999999999999982L, 49.652542922450777L, kProj},
      {"CH1903", 600000.0L, 200000.0L, 13389547.0L / 1800000, 42255973.0L / 900000, 1e-15L},
      {"CH1903", 700000.0L, 100000.0L, 13095749.0L / 1500000, 414397141.0L / 9000000, 1e-15L},
  };
  for (const TTransformCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.System << " " << static_cast<double>(c.X) << " "
                                      << static_cast<double>(c.Y));
    const std::optional<TCoordinate> result = TransformToWGSGeo({c.X, c.Y}, c.System);
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(static_cast<double>(result->X), static_cast<double>(c.Longitude),
                static_cast<double>(c.Tolerance));
    EXPECT_NEAR(static_cast<double>(result->Y), static_cast<double>(c.Latitude),
                static_cast<double>(c.Tolerance));
  }
}

TEST(TransformToWGSGeo, UnrecognisedNameGivesNoResult) {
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
  const TCoordinate cases[] = {
      {kNaN, 5500000.0L},       {3500000.0L, kNaN},   {kInfinity, 5500000.0L},
      {3500000.0L, -kInfinity}, {1e300L, 5500000.0L}, {-1e300L, 5500000.0L},
  };
  for (const TCoordinate& point : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<double>(point.X) << " " << static_cast<double>(point.Y));
    const std::optional<TCoordinate> result = TransformToWGSGeo(point, "GK");
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(std::isnan(result->X));
    EXPECT_TRUE(std::isnan(result->Y));
  }
}

}  // namespace
}  // namespace vectrail
