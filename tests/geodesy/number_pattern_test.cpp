/*
 * Checks how a coordinate form is told from a pair of numbers alone. A single table holds points
 * inside, on and just outside the ranges, and one loop compares both the form and the zone that
 * PatternOf returns for them.
 */
#include "geodesy/number_pattern.h"

#include <gtest/gtest.h>

#include <limits>

namespace vectrail {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows that name only a pattern leave the zone in Expected at its default, and the loop compares
// that too.
struct TFormCase {
  const char* Label;
  double X, Y;
  TVertexPattern Expected;
};

// Points from the README's table of forms: real places and each range's
// edges, one step inside and one outside.
TEST(PatternOf, TellsTheSystemByItsNumberRanges) {
  using enum TNumberPattern;
  // The edges differ in kind. Northings of 5,000,000 and 6,300,000 still count, as do both Swiss
  // corners and ±180 and ±90 degrees, but the upper easting limits do not: 899,999.999 is UTM,
  // 900,000 is nothing.
  const TFormCase cases[] = {
      {"GK strip 3, Frankfurt", 3477000.0, 5553000.0, {GaussKrueger}},
      {"GK strip 4, Berlin", 4595000.0, 5820000.0, {GaussKrueger}},
      {"GK lowest strip 2", 2000000.0, 5500000.0, {GaussKrueger}},
      {"GK below strip 2", 1999999.999, 5500000.0, {None}},
      {"GK last millimetre of strip 5", 5999999.999, 5500000.0, {GaussKrueger}},
      {"strip 6 is none of the forms", 6000000.0, 5500000.0, {None}},
      {"UTM zone 32 in front, Munich", 32691000.0, 5334000.0, {UtmWithZone, 32}},
      {"UTM zone 33 in front, Berlin", 33392000.0, 5820000.0, {UtmWithZone, 33}},
      {"UTM zone 34 in front", 34000000.0, 5500000.0, {None}},
      {"UTM without zone", 512345.67, 5500000.0, {UtmWithoutZone}},
      {"UTM without zone, lowest", 100000.0, 5000000.0, {UtmWithoutZone}},
      {"UTM without zone, highest", 899999.999, 6300000.0, {UtmWithoutZone}},
      {"UTM without zone, too far east", 900000.0, 6300000.0, {None}},
      {"northing south of the range", 3500000.0, 4999999.999, {None}},
      {"northing north of the range", 3500000.0, 6300000.001, {None}},
      {"Swiss grid, Bern", 600000.0, 200000.0, {SwissGrid}},
      {"Swiss grid edges", 450000.0, 50000.0, {SwissGrid}},
      {"Swiss grid edges, other corner", 850000.0, 350000.0, {SwissGrid}},
      {"Swiss grid LV95 is none", 2600000.0, 1200000.0, {None}},
      {"degrees", 9.123456, 50.123456, {Degrees}},
      {"degrees at the corners", -180.0, -90.0, {Degrees}},
      {"degrees at the other corners", 180.0, 90.0, {Degrees}},
      {"origin of a drawing", 0.0, 0.0, {Degrees}},
      {"local coordinates", 12.5, 100.0, {None}},
      {"longitude beyond 180", 180.001, 10.0, {None}},
      {"negative easting", -1000.0, 5000000.0, {None}},
      {"not a number", kNaN, 5500000.0, {None}},
      {"not a number northing", 3500000.0, kNaN, {None}},
  };
  for (const TFormCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // For 32,691,000 the millions give zone 32 and leave 691,000 as the easting within it.
    const TVertexPattern form = PatternOf(c.X, c.Y);
    // Compared as integers, a mismatch prints as two plain numbers.
    EXPECT_EQ(static_cast<int>(form.Pattern), static_cast<int>(c.Expected.Pattern));
    EXPECT_EQ(form.Zone, c.Expected.Zone);
  }
}

}  // namespace
}  // namespace vectrail
