// PROJ as an independent oracle: its cct runs the same chain of operations
// (inverse transverse Mercator, cartesian, Helmert, inverse cartesian) with
// its own algorithms, once over a whole grid of points per pipeline.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "geodesy/transform.h"
#include "support/proj_cct.h"

namespace vectrail {
namespace {

using testing::GaussKruegerPipeline;
using testing::RunCct;
using testing::TLonLat;

// Distance on the ground in metres between two nearby points, on a sphere.
Extended GroundDistance(const TLonLat& a, const TCoordinate& b) {
  constexpr Extended EarthRadius = 6371000.0L;
  constexpr Extended RadiansPerDegree = 3.14159265358979323846L / 180.0L;
  const Extended north = (b.Y - a.Latitude) * RadiansPerDegree * EarthRadius;
  const Extended east = (b.X - a.Longitude) * RadiansPerDegree * EarthRadius *
                        std::cos(a.Latitude * RadiansPerDegree);
  return std::hypot(north, east);
}

std::vector<TCoordinate> Grid(Extended centralEasting, Extended halfWidth, Extended step) {
  constexpr Extended SouthNorthing = 5210000.0L;  // about 47°
  constexpr Extended NorthNorthing = 6150000.0L;  // about 55.5°
  constexpr Extended NorthingStep = 20000.0L;
  std::vector<TCoordinate> points;
  for (Extended y = -halfWidth; y <= halfWidth; y += step)
    for (Extended northing = SouthNorthing; northing <= NorthNorthing; northing += NorthingStep)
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
    const std::optional<TCoordinate> result = TransformToWGSGeo(inputs[i], system);
    ASSERT_TRUE(result.has_value());
    const Extended distance = GroundDistance(oracle[i], *result);
    EXPECT_LE(distance, toleranceMetres)
        << static_cast<double>(grid[i].X) << " " << static_cast<double>(grid[i].Y);
    worst = std::fmax(worst, distance);
  }
  ::testing::Test::RecordProperty("worst_distance_metres_" + std::string(system),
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
    const std::string operation = "-I +proj=utm +zone=" + std::to_string(zone) + " +ellps=WGS84";
    // The library takes the zone from the system name.
    ExpectAgreement(operation, grid, grid, ("UTM" + std::to_string(zone)).c_str(), 0.001L);
  }
}

}  // namespace
}  // namespace vectrail
