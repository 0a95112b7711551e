// The library's fast evaluation against the literal transcription, on random
// points over the supported area: within 1e-12 degrees, so that the printed
// nine-decimal texts are the same.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "geodesy/reference_transform.h"
#include "geodesy/transform_anywhere.h"
#include "geodesy/transform_by_name.h"

namespace vectrail {
namespace {

// Draws random points for each system, sends every point through both testing::TransformAnywhere
// and reference::TransformToWGSGeo, and stops at the first pair that differs by more than this
// bound in longitude or latitude. On the ground 1e-12 degrees of latitude is about 0.1 micrometre.
// A table pairs each system name with a generator that yields points in that system's own units.
constexpr Extended kAgreementDegrees = 1e-12L;

using TGenerator = std::function<TCoordinate(std::mt19937_64&)>;

// Draws in double and widens the result, so the points carry double precision although the
// transformations run in Extended.
Extended Uniform(std::mt19937_64& random, Extended low, Extended high) {
  return std::uniform_real_distribution<double>(static_cast<double>(low),
                                                static_cast<double>(high))(random);
}

// Northings of about 47° to 55.5°.
constexpr Extended kSouthNorthing = 5200000.0L;
constexpr Extended kNorthNorthing = 6160000.0L;

// The strip is the millions digit of the easting: strip 3 gives 3,350,000 to 3,650,000, so the
// offset never spills into a neighbouring strip.
TCoordinate GaussKruegerPoint(std::mt19937_64& random) {
  const int strip = std::uniform_int_distribution<int>(2, 5)(random);
  return {strip * 1000000.0L + 500000.0L + Uniform(random, -150000.0L, 150000.0L),
          Uniform(random, kSouthNorthing, kNorthNorthing)};
}

// Eastings of 250,000 to 750,000 carry no zone prefix; the zone comes from the system name alone,
// so one generator serves all three UTM rows.
TCoordinate UtmPoint(std::mt19937_64& random) {
  return {500000.0L + Uniform(random, -250000.0L, 250000.0L),
          Uniform(random, kSouthNorthing, kNorthNorthing)};
}

// Longitude first, then latitude, in degrees.
TCoordinate BesselGeographicPoint(std::mt19937_64& random) {
  return {Uniform(random, 5.5L, 15.5L), Uniform(random, 47.0L, 55.5L)};
}

TCoordinate SwissPoint(std::mt19937_64& random) {
  return {Uniform(random, 480000.0L, 850000.0L), Uniform(random, 70000.0L, 300000.0L)};
}

struct TAgreementCase {
  const char* System;
  TGenerator Generator;
  int Points;
};

TEST(FastPath, AgreesWithTheLiteralTranscription) {
  const TAgreementCase cases[] = {
      {"GK", GaussKruegerPoint, 100000},
      {"UTM31", UtmPoint, 10000},
      {"UTM32", UtmPoint, 10000},
      {"UTM33", UtmPoint, 10000},
      {"BesselGeo", BesselGeographicPoint, 20000},
      {"CH1903", SwissPoint, 5000},
  };
  // The fixed seed makes a failure repeatable. All cases draw from this one generator in turn, so
  // changing a row's point count or position changes the points of the rows after it.
  std::mt19937_64 random(20091006);
  for (const TAgreementCase& c : cases) {
    SCOPED_TRACE(c.System);
    Extended worst = 0.0L;
    for (int i = 0; i < c.Points; ++i) {
      const TCoordinate point = c.Generator(random);
      const std::optional<TCoordinate> fast = testing::TransformAnywhere(point, c.System);
      const std::optional<TCoordinate> literal = reference::TransformToWGSGeo(point, c.System);
      ASSERT_TRUE(fast && literal);
      const Extended deviation =
          std::fmax(std::fabs(fast->X - literal->X), std::fabs(fast->Y - literal->Y));
      // ASSERT ends the whole test, so the systems after a failing one are not run.
      ASSERT_LE(deviation, kAgreementDegrees)
          << static_cast<double>(point.X) << " " << static_cast<double>(point.Y);
      worst = std::fmax(worst, deviation);
    }
    ::testing::Test::RecordProperty(
        std::string("worst_deviation_degrees_") + c.System,
        (::testing::Message() << static_cast<double>(worst)).GetString());
  }
}

}  // namespace
}  // namespace vectrail
