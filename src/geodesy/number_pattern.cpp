/*
 * Sorts a vertex by fixed number ranges, testing the northing band first because three patterns
 * share it and only the easting separates them.
 */
#include "geodesy/number_pattern.h"

namespace vectrail {
namespace {

constexpr double kGermanNorthingMin = 5000000.0;
constexpr double kGermanNorthingMax = 6300000.0;
constexpr double kZoneEastingUnit = 1000000.0;  // a leading zone counts millions

bool Within(double value, double min, double max) { return value >= min && value <= max; }
bool WithinBelow(double value, double min, double end) { return value >= min && value < end; }

}  // namespace

TVertexPattern PatternOf(double x, double y) {
  // NaN fails every comparison and ends as None.
  if (Within(y, kGermanNorthingMin, kGermanNorthingMax)) {
    if (WithinBelow(x, 2000000.0, 6000000.0)) return {TNumberPattern::GaussKrueger};
    // The cast drops the fraction: 32,456,789 / 1,000,000 = 32.456789 gives zone 32. The open end
    // keeps 34 out.
    if (WithinBelow(x, 32000000.0, 34000000.0))
      return {TNumberPattern::UtmWithZone, static_cast<std::int32_t>(x / kZoneEastingUnit)};
    if (WithinBelow(x, 100000.0, 900000.0)) return {TNumberPattern::UtmWithoutZone};
    return {};
  }
  // A y in the German band has already returned, so these tests see only other northings.
  if (Within(x, 450000.0, 850000.0) && Within(y, 50000.0, 350000.0))
    return {TNumberPattern::SwissGrid};
  if (Within(x, -180.0, 180.0) && Within(y, -90.0, 90.0)) return {TNumberPattern::Degrees};
  return {};
}

}  // namespace vectrail
