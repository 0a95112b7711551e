// PROJ as an independent oracle: its cct runs the same chain of operations
// (inverse transverse Mercator, cartesian, Helmert, inverse cartesian) with
// its own algorithms, once over a whole grid of points per pipeline; its
// cs2cs runs the inverse transverse Mercator and a datum-shift grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "geodesy/datum_shift_choice.h"
#include "geodesy/ground_distance.h"
#include "geodesy/transform_anywhere.h"
#include "geodesy/transform_by_name.h"
#include "geodesy/transformation.h"
#include "support/cs2cs.h"
#include "support/proj_cct.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::GaussKruegerPipeline;
using testing::GroundDistance;
using testing::RunCct;
using testing::TLonLat;

// The points as PROJ reads them: easting and northing with millimetres.
std::string PointsText(const std::vector<TCoordinate>& points) {
  std::ostringstream input;
  input.precision(3);
  input << std::fixed;
  for (const TCoordinate& point : points)
    input << static_cast<double>(point.X) << ' ' << static_cast<double>(point.Y) << '\n';
  return input.str();
}

// Runs cs2cs from `source` to `target` (PROJ strings) over the points and
// returns its longitudes and latitudes in degrees; nothing for a point that
// cs2cs gives no position ("*").
std::vector<std::optional<TCoordinate>> RunCs2cs(const std::string& source,
                                                 const std::string& target,
                                                 const std::vector<TCoordinate>& points) {
  std::vector<std::optional<TCoordinate>> results;
  for (const auto& result :
       testing::RunCs2csOver("-f %.12f " + source + " +to " + target, PointsText(points))) {
    if (result)
      results.push_back(TCoordinate{result->first, result->second});
    else
      results.push_back(std::nullopt);
  }
  return results;
}

std::vector<TCoordinate> Grid(Extended centralEasting, Extended halfWidth, Extended step) {
  constexpr Extended kSouthNorthing = 5210000.0L;  // about 47°
  constexpr Extended kNorthNorthing = 6150000.0L;  // about 55.5°
  constexpr Extended kNorthingStep = 20000.0L;
  std::vector<TCoordinate> points;
  for (Extended y = -halfWidth; y <= halfWidth; y += step)
    for (Extended northing = kSouthNorthing; northing <= kNorthNorthing;
         northing += kNorthingStep)
      points.push_back({centralEasting + y, northing});
  return points;
}

void ExpectAgreement(const std::string& operation, const std::vector<TCoordinate>& grid,
                     const std::vector<TCoordinate>& inputs, const char* system,
                     Extended toleranceMetres) {
  const std::vector<TLonLat> oracle = RunCct(operation, grid);
  ASSERT_EQ(oracle.size(), grid.size())
      << "PROJ's cct (Debian package proj-bin) did not answer: " << operation;
  Extended worst = 0.0L;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const std::optional<TCoordinate> result = testing::TransformAnywhere(inputs[i], system);
    ASSERT_TRUE(result.has_value());
    const Extended distance =
        GroundDistance({oracle[i].Longitude, oracle[i].Latitude}, *result);
    EXPECT_LE(distance, toleranceMetres)
        << static_cast<double>(grid[i].X) << " " << static_cast<double>(grid[i].Y);
    worst = std::fmax(worst, distance);
  }
  ::testing::Test::RecordProperty(
      "worst_distance_metres_" + std::string(system),
      (::testing::Message() << static_cast<double>(worst)).GetString());
}

TEST(ProjOracle, GaussKruegerToWGS84WithinTwoMillimetres) {
  for (int strip = 2; strip <= 5; ++strip) {
    SCOPED_TRACE(strip);
    const Extended centralEasting = strip * 1000000.0L + 500000.0L;
    const std::vector<TCoordinate> grid = Grid(centralEasting, 120000.0L, 20000.0L);
    ExpectAgreement(GaussKruegerPipeline(strip), grid, grid, "GK", 0.002L);
  }
}

TEST(ProjOracle, UtmWithinOneMillimetre) {
  for (int zone = 31; zone <= 33; ++zone) {
    SCOPED_TRACE(zone);
    const std::vector<TCoordinate> grid = Grid(500000.0L, 200000.0L, 25000.0L);
    const std::string operation =
        "-I +proj=utm +zone=" + std::to_string(zone) + " +ellps=WGS84";
    // The library takes the zone from the system name.
    ExpectAgreement(operation, grid, grid, ("UTM" + std::to_string(zone)).c_str(), 0.001L);
  }
}

// The grid through both: cs2cs with the grid as the source's datum shift
// runs PROJ's own inverse transverse Mercator and then the same hgridshift.
// Where PROJ gives no position (beyond the grid), neither may the library.
TEST(ProjOracle, GaussKruegerWithBeta2007WithinOneMillimetre) {
  for (int strip = 2; strip <= 5; ++strip) {
    SCOPED_TRACE(strip);
    const Extended centralEasting = strip * 1000000.0L + 500000.0L;
    const std::vector<TCoordinate> grid = Grid(centralEasting, 100000.0L, 25000.0L);
    const std::string source = "+proj=tmerc +ellps=bessel +lon_0=" + std::to_string(3 * strip) +
                               " +x_0=" + std::to_string(static_cast<long>(centralEasting)) +
                               " +k=1 +nadgrids=" + std::string(kBeta2007GridFile);
    const std::vector<std::optional<TCoordinate>> oracle =
        RunCs2cs(source, "+proj=longlat +ellps=WGS84 +towgs84=0,0,0", grid);
    ASSERT_EQ(oracle.size(), grid.size())
        << "PROJ's cs2cs (Debian package proj-bin) did not answer: " << source;
    const std::optional<TCoordinateSystem> system =
        WithDatumShift(kGaussKruegerSystem, TDatumShift::Beta2007);
    ASSERT_TRUE(system);
    const TTransformation transformation(*system);
    std::size_t placed = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
      SCOPED_TRACE(::testing::Message()
                   << static_cast<double>(grid[i].X) << " " << static_cast<double>(grid[i].Y));
      const TCoordinate result = transformation.Transform(grid[i]);
      if (!oracle[i]) {
        EXPECT_TRUE(std::isnan(result.X) && std::isnan(result.Y));
        continue;
      }
      ++placed;
      EXPECT_LE(GroundDistance(*oracle[i], result), 0.001L);
    }
    // Most of every strip lies on the grid: the comparison is not empty.
    EXPECT_GT(placed, grid.size() / 3);
  }
}

}  // namespace
}  // namespace vectrail
