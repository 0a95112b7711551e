// Each system's area, and the UTM eastings that borrow another zone's
// numbers: a point outside has no position. The positions inside are PROJ's:
//   cs2cs -d 10 EPSG:25832 EPSG:4326 (25833, 32635, 21781 likewise)
//   cs2cs -d 10 +proj=tmerc +ellps=bessel +lon_0=9 +x_0=3500000 +k=1
//         +towgs84=582,105,414,1.04,0.35,-3.08,8.3 +to +proj=longlat +datum=WGS84
//   (lon_0=15 +x_0=5500000 for strip 5)
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "geodesy/ground_distance.h"
#include "geodesy/system_name.h"
#include "geodesy/transformation.h"

namespace vectrail {
namespace {

using testing::GroundDistance;

constexpr double kNone = NAN;

struct TAreaCase {
  const char* System;
  TCoordinate Point;
  TCoordinate Expected;  // longitude, latitude; NaN: no position
  const char* Why;
  long double ToleranceMetres = 0.001L;
};

// swisstopo's approximate polynomials, which the Swiss grid uses, stand
// about a metre from the rigorous transformation in Switzerland, more at
// the corners of the grid; here they only show on which side of the edge a
// point lies.
constexpr long double kSwissPolynomialMetres = 6.0L;

const TAreaCase kCases[] = {
    {"GK", {3500000.0L, 5500000.0L}, {8.9989686655L, 49.6367140710L}, "strip 3, Hesse"},
    {"GK", {5300000.0L, 5800000.0L}, {12.0661240958L, 52.2970080195L}, "strip 5, Brandenburg"},
    {"GK", {5800000.0L, 5800000.0L}, {kNone, kNone}, "strip 5 at 19.39 E: Poland"},
    {"GK", {32512345.0L, 5500000.0L}, {kNone, kNone}, "UTM prefix read as strip 32: Mongolia"},
    {"GK", {12.5L, 100.0L}, {kNone, kNone}, "local coordinates: the Gulf of Guinea"},
    {"BesselGeo", {20.0L, 52.0L}, {kNone, kNone}, "Poland"},
    {"UTM32", {512345.0L, 5500000.0L}, {9.1710250223L, 49.6524166216L}, "completed to zone 32"},
    {"UTM32",
     {2512345.0L, 5500000.0L},
     {9.1710250223L, 49.6524166216L},
     "the zone's last digit"},
    {"UTM32", {32512345.0L, 5500000.0L}, {9.1710250223L, 49.6524166216L}, "the full zone"},
    {"UTM32", {33512345.0L, 5500000.0L}, {15.1710250223L, 49.6524166216L}, "its own zone 33"},
    {"UTM32",
     {35500000.0L, 5500000.0L},
     {27.0L, 49.6525429225L},
     "its own zone 35 (EPSG:32635)"},
    {"UTM32", {-1000.0L, 5000000.0L}, {kNone, kNone}, "negative: PROJ puts it at 2.646 E"},
    {"UTM32", {-2.0L, 5500000.0L}, {kNone, kNone}, "negative: zone 31's numbers"},
    {"UTM32", {5500000.0L, 5500000.0L}, {kNone, kNone}, "last digit 5 is not zone 32's"},
    {"UTM32", {900000.0L, 8800000.0L}, {kNone, kNone}, "27.58 E at 78.7 N: 18.6 from 9 E"},
    {"UTM32", {500000.0L, 9450000.0L}, {kNone, kNone}, "85.09 N, beyond 84"},
    {"UTM33",
     {512345.0L, 5500000.0L},
     {15.1710250223L, 49.6524166216L},
     "completed to zone 33"},
    {"CH1903",
     {600000.0L, 200000.0L},
     {7.4386324209L, 46.9510827719L},
     "Bern",
     kSwissPolynomialMetres},
    {"CH1903",
     {850000.0L, 50000.0L},
     {10.6404083908L, 45.5558688148L},
     "south-east corner",
     kSwissPolynomialMetres},
    {"CH1903", {850000.0L, 40000.0L}, {kNone, kNone}, "45.47 N, south of 45.5"},
    {"WGSGeo", {-170.0L, -85.0L}, {-170.0L, -85.0L}, "anywhere"},
};

TEST(SystemArea, PointsOutsideHaveNoPosition) {
  for (const TAreaCase& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.System << " " << static_cast<double>(c.Point.X) << " "
                 << static_cast<double>(c.Point.Y) << ": " << c.Why);
    const TCoordinate result = TTransformation(*ParseSystemName(c.System)).Transform(c.Point);
    if (std::isnan(c.Expected.X)) {
      EXPECT_TRUE(std::isnan(result.X) && std::isnan(result.Y));
    } else {
      EXPECT_LE(GroundDistance(result, c.Expected), c.ToleranceMetres);
    }
  }
}

// The double-precision path of Gauss-Krüger keeps the area: Poland has no
// position there either, Hesse the same one.
TEST(SystemArea, GaussKruegerFastPathKeepsTheArea) {
  const TTransformation gk(kGaussKruegerSystem);
  const TCoordinate points[] = {{3500000.0L, 5500000.0L}, {5800000.0L, 5800000.0L}};
  TCoordinate results[2];
  gk.TransformForDecimals(points, results, 2, 7);
  EXPECT_LE(GroundDistance(results[0], {8.9989686655L, 49.6367140710L}), 0.001L);
  EXPECT_TRUE(std::isnan(results[1].X) && std::isnan(results[1].Y));
}

// Under a required form, a point of another form has no position; UTM
// points with the zone in front are one form whatever their zone.
TEST(SystemArea, RequiredFormRefusesOtherForms) {
  const TTransformation gk(kGaussKruegerSystem, TNumberPattern::GaussKrueger);
  TCoordinate results[2];
  const TCoordinate gkPoints[] = {{3500000.0L, 5500000.0L}, {0.0L, 0.0L}};
  gk.TransformForDecimals(gkPoints, results, 2, 7);
  EXPECT_TRUE(std::isfinite(results[0].X));
  EXPECT_TRUE(std::isnan(results[1].X));
  const TTransformation utm(UtmSystem(32), TNumberPattern::UtmWithZone);
  EXPECT_LE(GroundDistance(utm.Transform({33512345.0L, 5500000.0L}),
                           {15.1710250223L, 49.6524166216L}),
            0.001L);
  EXPECT_TRUE(std::isnan(utm.Transform({512345.0L, 5500000.0L}).X));
}

TEST(SystemArea, AreaTexts) {
  EXPECT_EQ(AreaText(kGaussKruegerSystem.Area), "5° E to 16° E, 46.5° N to 56° N");
  EXPECT_EQ(AreaText(UtmSystem(32).Area), "0° to 18° E, 80° S to 84° N");
  EXPECT_EQ(AreaText(UtmSystem(1).Area), "174° E to 168° W, 80° S to 84° N");
  EXPECT_EQ(AreaText(kWgs84GeographicSystem.Area), "anywhere");
}

}  // namespace
}  // namespace vectrail
