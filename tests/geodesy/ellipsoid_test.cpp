/*
 * Checks the conversion between degrees and radians down to the last places of an 80-bit number,
 * and the quantities derived from an ellipsoid, against fixed values for Bessel and against each
 * other.
 */
#include "geodesy/ellipsoid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/angles.h"

namespace vectrail {
namespace {

// Gap from the magnitude of value to the next larger number. The target 2m + 1 lies above m even
// for zero, so nextafter steps upwards; for 1 it steps towards 3.
Extended UnitsInLastPlace(Extended value) {
  const Extended magnitude = std::fabs(value);
  return std::nextafter(magnitude, 2.0L * magnitude + 1.0L) - magnitude;
}

TEST(Angles, PiIsTheNearest80BitValue) { EXPECT_EQ(kPi, std::acos(-1.0L)); }

TEST(Angles, HalfTurnIsPi) {
  EXPECT_LE(std::fabs(DegToRad(180.0L) - kPi), 2.0L * UnitsInLastPlace(kPi));
}

// Each of the two conversions rounds, hence an allowance in last places that grows with the angle.
TEST(Angles, DegreesSurviveTheRoundTrip) {
  for (const Extended degrees : {1.0L, 9.0L, 49.63781609410756L, -90.0L, 179.99L, 359.9L}) {
    SCOPED_TRACE(static_cast<double>(degrees));
    EXPECT_LE(std::fabs(RadToDeg(DegToRad(degrees)) - degrees),
              2.0L * UnitsInLastPlace(degrees));
  }
}

// The member pointer lets one loop read a different field for each row.
struct TQuantityCase {
  const char* Name;
  Extended TEllipsoidQuantities::*Field;
  Extended Expected;
};

TEST(EllipsoidQuantities, BesselValues) {
  const TQuantityCase cases[] = {
      {"flattening", &TEllipsoidQuantities::F, 0.00334277318217481L},
      {"first eccentricity squared", &TEllipsoidQuantities::E2, 0.00667437223180214L},
      {"second eccentricity squared", &TEllipsoidQuantities::SecondE2, 0.00671921879917476L},
      {"third flattening", &TEllipsoidQuantities::N, 0.00167418480111499L},
  };
  const TEllipsoidQuantities bessel = DeriveQuantities(BesselEllipsoid);
  for (const TQuantityCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Thirteen significant digits.
    EXPECT_NEAR(static_cast<double>(bessel.*c.Field), static_cast<double>(c.Expected),
                static_cast<double>(c.Expected * 1e-13L));
  }
}

// The tolerance is about eleven steps of a double near 0.0067, so the two ways to the eccentricity
// must agree almost fully.
TEST(EllipsoidQuantities, EccentricityFromTheAxesSquaresToTheOneFromTheFlattening) {
  for (const TEllipsoid& ellipsoid : {BesselEllipsoid, WGS84Ellipsoid}) {
    SCOPED_TRACE(std::string(ellipsoid.Name));
    const TEllipsoidQuantities q = DeriveQuantities(ellipsoid);
    EXPECT_NEAR(static_cast<double>(q.E * q.E), static_cast<double>(q.E2), 1e-17);
  }
}

}  // namespace
}  // namespace vectrail
