/*
 * Checks the way from geographic coordinates on Bessel 1841 through earth-centred cartesian ones
 * and the seven-parameter shift to geographic coordinates on WGS84. One worked point, held in two
 * constants, goes through the typed steps in turn, each fed with the result before it, and then
 * through the 80-bit chain as far as latitude, longitude and height. The other tests cover what
 * that point cannot: the error left by undoing a shift, the round trip in other quadrants and
 * heights, and input for which there is no latitude.
 */
#include "geodesy/datum_shift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geodesy/angles.h"
#include "geodesy/scalar_type_list.h"

namespace vectrail {
namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// The Gauss-Krüger point 3,500,000 / 5,500,000 on Bessel 1841.
constexpr Extended kWorkedLatitude = 0.8663433243416084L;
// Easting 3,500,000 lies on the central meridian of strip 3, at 3 × 3° = 9°, so this longitude is
// exact before its conversion to radians.
const Extended WorkedLongitude = DegToRad(9.0L);

// The expected values stay 80-bit whatever T is. Both sides are narrowed to double for the
// comparison, which costs about 1e-9 m at these magnitudes, far below the tolerances used.
template <typename T>
void ExpectNear(const TCartesianOf<T>& actual, const TCartesian& expected, double tolerance) {
  EXPECT_NEAR(static_cast<double>(actual.X), static_cast<double>(expected.X), tolerance);
  EXPECT_NEAR(static_cast<double>(actual.Y), static_cast<double>(expected.Y), tolerance);
  EXPECT_NEAR(static_cast<double>(actual.Z), static_cast<double>(expected.Z), tolerance);
}

// The steps shared by the 80-bit evaluation and the double path, in each.
template <typename T>
class DatumShiftSteps : public ::testing::Test {};
TYPED_TEST_SUITE(DatumShiftSteps, TransformScalars, TransformScalarName);

TYPED_TEST(DatumShiftSteps, WorkedPointStepByStep) {
  using T = TypeParam;
  // The quantities do not depend on T until RoundedTo, so a double run starts from rounded
  // constants and not from a derivation made in double.
  const TGeocentricQuantitiesOf<T> bessel =
      RoundedTo<T>(MakeGeocentricQuantities(BesselEllipsoid));
  const TCartesianOf<T> afterStep1 = GeoToCartesian(bessel, static_cast<T>(WorkedLongitude),
                                                    static_cast<T>(kWorkedLatitude), 0);
  const TCartesianOf<T> afterStep2 =
      HelmertTransform(afterStep1, RoundedTo<T>(MakeHelmertParameters(BesselEllipsoid, true)));
  const TCartesianOf<T> afterStep3 =
      HelmertTransform(afterStep2, RoundedTo<T>(MakeHelmertParameters(WGS84Ellipsoid, false)));

  // Thirteen significant digits of metres in the millions: 5e-7 m.
  {
    SCOPED_TRACE("geographic to cartesian on Bessel");
    ExpectNear(afterStep1, {4087189.9290906833L, 647347.289419109L, 4836305.70825327L}, 5e-7);
  }
  {
    SCOPED_TRACE("Bessel parameters reversed");
    ExpectNear(afterStep2, {4087823.7256011297L, 647372.2464586844L, 4836756.178216418L}, 5e-7);
  }
  // The WGS84 parameters change nothing, to the last bit.
  EXPECT_EQ(afterStep3.X, afterStep2.X);
  EXPECT_EQ(afterStep3.Y, afterStep2.Y);
  EXPECT_EQ(afterStep3.Z, afterStep2.Z);
}

// The shift moves the point by about 0.0011° south and 0.0010° west. The tolerance of 5e-12° in
// latitude is roughly half a micrometre on the ground.
TEST(DatumShift, WorkedPointBackToGeographic) {
  TCartesian point = GeoToCartesian(BesselEllipsoid, WorkedLongitude, kWorkedLatitude, 0.0L);
  point = HelmertTransform(point, BesselEllipsoid, true);
  const TGeodetic wgs84 = CartesianToGeo(WGS84Ellipsoid, point);
  EXPECT_NEAR(static_cast<double>(RadToDeg(wgs84.Latitude)), 49.63671407140994, 5e-12);
  EXPECT_NEAR(static_cast<double>(RadToDeg(wgs84.Longitude)), 8.99896867552431, 5e-13);
  EXPECT_NEAR(static_cast<double>(wgs84.Height), 49.884, 1e-3);
}

// Forward is the reverse with its small parameters applied the other way, not its exact inverse,
// so products of those parameters remain. The lower bound of 1 mm is part of the check: an exact
// inverse would fail it.
TEST(DatumShift, ReverseThenForwardComesBackOnlyToSecondOrder) {
  const TCartesian start =
      GeoToCartesian(BesselEllipsoid, WorkedLongitude, kWorkedLatitude, 0.0L);
  const TCartesian shifted = HelmertTransform(start, BesselEllipsoid, true);
  const TCartesian back = HelmertTransform(shifted, BesselEllipsoid, false);
  const Extended shift =
      std::hypot(shifted.X - start.X, shifted.Y - start.Y, shifted.Z - start.Z);
  const Extended miss = std::hypot(back.X - start.X, back.Y - start.Y, back.Z - start.Z);
  // For this point the shift is about 778 m, from differences of roughly 634, 25 and 450 m; the
  // bound shows that the first call really moved it.
  EXPECT_GT(shift, 500.0L);
  EXPECT_GT(miss, 0.001L);
  EXPECT_LT(miss, 0.03L);
}

// Angles are in degrees with the latitude first, while GeoToCartesian takes the longitude first.
struct TRoundTripCase {
  TEllipsoid Ellipsoid;
  Extended LatitudeDegrees, LongitudeDegrees, Height;
};

TEST(DatumShift, GeographicToCartesianAndBack) {
  const TRoundTripCase cases[] = {
      {BesselEllipsoid, 49.63781609410756L, 9.0L, 0.0L},
      {BesselEllipsoid, 55.5L, 15.0L, 1000.0L},
      {WGS84Ellipsoid, 47.0L, 5.5L, -50.0L},
      {WGS84Ellipsoid, -33.9L, 18.4L, 12.0L},
      {WGS84Ellipsoid, 0.0L, 30.0L, 0.0L},
      {WGS84Ellipsoid, 89.9L, 60.0L, 0.0L},
      // Beyond ±90° of longitude, where X is not positive.
      {WGS84Ellipsoid, 35.7L, 139.7L, 40.0L},
      {WGS84Ellipsoid, 40.7L, -74.0L, 10.0L},
      {WGS84Ellipsoid, -36.8L, 174.8L, 0.0L},
      {WGS84Ellipsoid, 61.2L, -149.9L, 0.0L},
      {WGS84Ellipsoid, 10.0L, 90.0L, 0.0L},
      {WGS84Ellipsoid, 10.0L, -90.0L, 0.0L},
  };
  for (const TRoundTripCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<double>(c.LatitudeDegrees) << " "
                                      << static_cast<double>(c.LongitudeDegrees));
    const Extended latitude = DegToRad(c.LatitudeDegrees);
    const Extended longitude = DegToRad(c.LongitudeDegrees);
    const TGeodetic back =
        CartesianToGeo(c.Ellipsoid, GeoToCartesian(c.Ellipsoid, longitude, latitude, c.Height));
    // 2e-15 radians is about 13 nanometres on the ground, much tighter than the micrometre allowed
    // for the height.
    EXPECT_NEAR(static_cast<double>(back.Latitude), static_cast<double>(latitude), 2e-15);
    EXPECT_NEAR(static_cast<double>(back.Longitude), static_cast<double>(longitude), 2e-15);
    EXPECT_NEAR(static_cast<double>(back.Height), static_cast<double>(c.Height), 1e-6);
  }
}

TEST(DatumShift, PointOnTheEquatorHasLatitudeZero) {
  const TGeodetic geo = CartesianToGeo(WGS84Ellipsoid, {4000000.0L, 4000000.0L, 0.0L});
  EXPECT_EQ(geo.Latitude, 0.0L);
  // Equal X and Y give 45°. Neighbouring doubles near π/4 are about 1e-16 apart, so this tolerance
  // demands the very same double.
  EXPECT_NEAR(static_cast<double>(geo.Longitude), static_cast<double>(kPi / 4.0L), 1e-18);
}

// Points whose latitude loop would not end: each comes back, as NaN.
TEST(DatumShift, PointsWithoutALatitudeYieldNaN) {
  const TCartesian cases[] = {
      {kNaN, 647347.0L, 4836305.0L},
      {4087189.0L, 647347.0L, kNaN},
      {kInfinity, 0.0L, 0.0L},
      {4087189.0L, -kInfinity, 4836305.0L},
      {0.0L, 0.0L, 0.0L},          // the centre of the earth
      {30000.0L, 0.0L, 30000.0L},  // deep inside: the iteration never settles
  };
  for (const TCartesian& point : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<double>(point.X) << " " << static_cast<double>(point.Y) << " "
                 << static_cast<double>(point.Z));
    const TGeodetic geo = CartesianToGeo(WGS84Ellipsoid, point);
    // The three fields become NaN together, even where one of them could be had: X = 30000 and Y =
    // 0 alone would give longitude 0.
    EXPECT_TRUE(std::isnan(geo.Latitude));
    EXPECT_TRUE(std::isnan(geo.Longitude));
    EXPECT_TRUE(std::isnan(geo.Height));
  }
}

}  // namespace
}  // namespace vectrail
