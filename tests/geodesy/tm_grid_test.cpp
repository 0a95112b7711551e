/*
 * Checks the step from transverse Mercator grid coordinates back to latitude and longitude at two
 * levels. The plain tests call TMGridToGeo with whole eastings, strip number included. The typed
 * suite takes the same table of points through the inner steps for each scalar type in
 * TransformScalars: it removes the strip number, false easting and scale itself and adds the
 * central meridian afterwards. A changed table row therefore has to hold on both routes. The arc
 * and radius tests check the ellipsoid quantities beneath these steps against numerical
 * integration and closed formulas.
 */
#include "geodesy/tm_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geodesy/angles.h"
#include "geodesy/scalar_type_list.h"
#include "support/ellipsoid_radii.h"

namespace vectrail {
namespace {

using testing::MeridianRadius;
using testing::PrimeVerticalRadius;

struct TGridCase {
  const char* Label;
  TEllipsoid Ellipsoid;
  bool IsUTM;
  Extended Easting, Northing;
  int Strip;  // the strip or zone the easting's millions give
  Extended LatitudeDegrees, LongitudeDegrees;
  Extended Tolerance;  // degrees: thirteen significant digits or better
};

// All rows but the first and the strip 4 row lie 50 km west of their central meridian: 3450000 -
// 3000000 - 500000 = -50000. The strip 0 row has the same offset with a central meridian of 0°, so
// its longitude is the strip 3 value less 9°, about -0.69°.
const TGridCase WorkedGridPoints[] = {
    {"GK on the central meridian of strip 3", BesselEllipsoid, false, 3500000.0L, 5500000.0L, 3,
     49.63781609410756L, 9.0L, 5e-13L},
    {"GK 50 km west", BesselEllipsoid, false, 3450000.0L, 5500000.0L, 3, 49.63574653095744L,
     8.307737143485467L, 5e-13L},
    {"GK strip 4", BesselEllipsoid, false, 4400000.0L, 5900000.0L, 4, 53.22411434001744L,
     10.502517366381403L, 5e-13L},
    {"GK without strip number: strip 0", BesselEllipsoid, false, 450000.0L, 5500000.0L, 0,
     49.63574653095744L, 8.307737143485467L - 9.0L, 5e-13L},
    {"UTM zone 32", WGS84Ellipsoid, true, 32450000.0L, 5500000.0L, 32, 49.65047111796994L,
     8.307335627949753L, 5e-13L},
};

TEST(TMGridToGeo, WorkedPoints) {
  for (const TGridCase& c : WorkedGridPoints) {
    SCOPED_TRACE(c.Label);
    const TGeographic geo = TMGridToGeo(c.Ellipsoid, c.IsUTM, c.Easting, c.Northing);
    // The functions return radians and the table holds degrees. Narrowing to double for
    // EXPECT_NEAR costs little: near 50 doubles lie about 7e-15 apart, far below 5e-13.
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Latitude)),
                static_cast<double>(c.LatitudeDegrees), static_cast<double>(c.Tolerance));
    EXPECT_NEAR(static_cast<double>(RadToDeg(geo.Longitude)),
                static_cast<double>(c.LongitudeDegrees), static_cast<double>(c.Tolerance));
  }
}

TEST(TMGridToGeo, FootpointInRadians) {
  const TGeographic geo = TMGridToGeo(BesselEllipsoid, false, 3500000.0L, 5500000.0L);
  EXPECT_NEAR(static_cast<double>(geo.Latitude), 0.8663433243416084, 1e-14);
  // Equality is exact because the point lies on the meridian: its reduced easting is 0, so nothing
  // may be added to strip 3's 9°.
  EXPECT_EQ(geo.Longitude, DegToRad(9.0L));
}

TEST(TMGridToGeo, ZeroNorthingIsTheEquatorAtAnyEasting) {
  // Offsets of 0, -120 km and +120 km from the meridians of strips 3 and 5. The comparison is
  // exact, so the easting terms must not leave even a rounding residue in the latitude.
  for (const Extended easting : {3500000.0L, 3380000.0L, 5620000.0L}) {
    EXPECT_EQ(TMGridToGeo(BesselEllipsoid, false, easting, 0.0L).Latitude, 0.0L);
  }
}

TEST(TMGridToGeo, EastingWithoutAStripNumberYieldsNaN) {
  // 1e300 is finite but far too large for its millions to be a strip number, so a test for
  // infinity and NaN alone would let it through.
  for (const Extended easting : {1e300L, -1e300L, std::numeric_limits<Extended>::infinity(),
                                 std::numeric_limits<Extended>::quiet_NaN()}) {
    SCOPED_TRACE(static_cast<double>(easting));
    const TGeographic geo = TMGridToGeo(BesselEllipsoid, false, easting, 5500000.0L);
    EXPECT_TRUE(std::isnan(geo.Latitude));
    EXPECT_TRUE(std::isnan(geo.Longitude));
  }
}

// The steps shared by the 80-bit evaluation and the double path, in each.
template <typename T>
class TransverseMercatorSeries : public ::testing::Test {
 protected:
  static TTransverseMercatorQuantitiesOf<T> Quantities(const TEllipsoid& ellipsoid) {
    // The constants are derived first and rounded to T last, so the double run does not gather
    // rounding errors from their derivation.
    return RoundedTo<T>(MakeTransverseMercatorQuantities(ellipsoid));
  }
};
TYPED_TEST_SUITE(TransverseMercatorSeries, TransformScalars, TransformScalarName);

// The worked points from the reduced easting and the strip's central meridian.
TYPED_TEST(TransverseMercatorSeries, WorkedPoints) {
  using T = TypeParam;
  for (const TGridCase& c : WorkedGridPoints) {
    SCOPED_TRACE(c.Label);
    // UTM shrinks the central meridian by 0.9996, and both coordinates are divided by it before
    // the series: a northing of 5500000 becomes about 5502200.88. Gauss-Krüger has scale 1.
    const T inverseK0 = c.IsUTM ? 1 / static_cast<T>(0.9996L) : 1;
    // For zone 32, 32450000 - 32000000 - 500000 = -50000. Subtracting in Extended before the cast
    // keeps the large easting from being rounded to T first.
    const T y = static_cast<T>(c.Easting - c.Strip * 1000000.0L - 500000.0L);
    const TGeographicOf<T> reduced = ReducedGridToGeo(
        this->Quantities(c.Ellipsoid), y * inverseK0, static_cast<T>(c.Northing) * inverseK0);
    // ReducedGridToGeo knows nothing of the strip; its longitude is relative to the central
    // meridian, so both terms are added in radians before the conversion to degrees.
    const T longitude = CentralMeridian(c.IsUTM, static_cast<T>(c.Strip)) + reduced.Longitude;
    EXPECT_NEAR(static_cast<double>(RadToDegIn(reduced.Latitude)),
                static_cast<double>(c.LatitudeDegrees), static_cast<double>(c.Tolerance));
    EXPECT_NEAR(static_cast<double>(RadToDegIn(longitude)),
                static_cast<double>(c.LongitudeDegrees), static_cast<double>(c.Tolerance));
  }
}

// The meridian arc is the integral of the meridian radius: checked by
// Simpson's rule (summed in 80 bits), independent of the arc's series and of
// its summation.
TYPED_TEST(TransverseMercatorSeries, MeridianArcIsTheIntegralOfTheMeridianRadius) {
  using T = TypeParam;
  // Simpson's rule needs an even number of intervals. At 90° each of the 2000 spans 0.045°.
  constexpr int kIntervals = 2000;
  for (const TEllipsoid& ellipsoid : {BesselEllipsoid, WGS84Ellipsoid}) {
    const TTransverseMercatorQuantitiesOf<T> q = this->Quantities(ellipsoid);
    for (const Extended degrees : {10.0L, 47.0L, 55.5L, 90.0L}) {
      SCOPED_TRACE(static_cast<double>(degrees));
      const T end = static_cast<T>(DegToRad(degrees));
      const T h = end / kIntervals;
      // The two ends have weight 1; the points between alternate 4 and 2, beginning and ending
      // with 4, and the sum is scaled by h / 3. Each latitude is i * h rather than a running sum,
      // so step errors do not pile up.
      Extended sum = MeridianRadius(q, 0) + MeridianRadius(q, end);
      for (int i = 1; i < kIntervals; ++i)
        sum += (i % 2 ? 4.0L : 2.0L) * MeridianRadius(q, i * h);
      EXPECT_NEAR(static_cast<double>(MeridianArc(q, end)), static_cast<double>(sum * h / 3.0L),
                  1e-6);
    }
  }
}

TYPED_TEST(TransverseMercatorSeries, BesselQuarterMeridian) {
  using T = TypeParam;
  const TTransverseMercatorQuantitiesOf<T> q = this->Quantities(BesselEllipsoid);
  EXPECT_EQ(MeridianArc(q, 0), 0);
  // Metres from the equator to the pole, to within a millimetre.
  EXPECT_NEAR(static_cast<double>(MeridianArc(q, kPiIn<T> / 2)), 10000855.7646, 1e-3);
}

TYPED_TEST(TransverseMercatorSeries, RadiiAtTheEquatorAndThePole) {
  using T = TypeParam;
  for (const TEllipsoid& ellipsoid : {BesselEllipsoid, WGS84Ellipsoid}) {
    SCOPED_TRACE(std::string(ellipsoid.Name));
    const TTransverseMercatorQuantitiesOf<T> q = this->Quantities(ellipsoid);
    // The expected radii come from the semi-axes alone. At the equator the meridian radius is b²/a
    // and the prime vertical radius is a; at the pole both are a²/b. For Bessel 1841 the meridian
    // radius thus grows from about 6334832 m to 6398787 m.
    const Extended a = ellipsoid.A;
    const Extended b = DeriveQuantities(ellipsoid).B;
    const T pole = kPiIn<T> / 2;
    EXPECT_NEAR(static_cast<double>(MeridianRadius(q, 0)), static_cast<double>(b * b / a),
                1e-7);
    EXPECT_NEAR(static_cast<double>(PrimeVerticalRadius(q, 0)), static_cast<double>(a), 1e-7);
    EXPECT_NEAR(static_cast<double>(MeridianRadius(q, pole)), static_cast<double>(a * a / b),
                1e-7);
    EXPECT_NEAR(static_cast<double>(PrimeVerticalRadius(q, pole)),
                static_cast<double>(a * a / b), 1e-7);
  }
}

}  // namespace
}  // namespace vectrail
