// Local drawings placed by control points, end to end through vectrail-cli:
// drawings of one site in UTM zone 32 made by ezdxf at local coordinates
// (scripts/fixtures/make_control_fixtures.py), each vertex's true map point
// (or, for noisy points, numpy's least-squares fit of them) carried to
// WGS84 by PROJ's cs2cs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.h"
#include "support/cs2cs.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::CliCommand;
using testing::Metres;
using testing::Quoted;
using testing::ReadFileBytes;
using testing::RunCommand;
using testing::RunCs2cs;
using testing::TCommandResult;
using testing::TempDir;
using testing::TPoint;
using testing::TrackPoints;

const std::string kControlDir = std::string(VECTRAIL_TEST_DATA_DIR) + "/control/";

std::string Fixture(const std::string& name) {
  std::ifstream in(kControlDir + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The map points of a case's vertices, in the GPX file's order.
std::vector<TPoint> MapPoints(const std::string& reference) {
  std::istringstream lines(Fixture("control.reference.txt"));
  std::vector<TPoint> points;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    double east = 0, north = 0;
    if (fields >> name >> east >> north && name == reference) points.push_back({east, north});
  }
  return points;
}

// "--control=x,y=X,Y" for each pair of the fixture.
std::string ControlPairs() {
  std::istringstream lines(Fixture("site_m.pairs.txt"));
  std::string options;
  for (std::string line; std::getline(lines, line);) options += " --control=" + line;
  return options;
}

struct PlacedCase {
  const char* name;
  std::string drawing;
  std::vector<std::string> beside;  // files copied beside the drawing
  std::string options;              // `%` stands for the copies' directory
  std::string reference;            // of the map points
  std::string placed;               // what the Ready status ends in
};

class PlacedByControlPoints : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedByControlPoints, EveryVertexWithinAMillimetreOfCs2cs) {
  const PlacedCase& row = GetParam();
  const TempDir dir;
  dir.Write(row.drawing, Fixture(row.drawing));
  for (const std::string& name : row.beside) dir.Write(name, Fixture(name));
  std::string options = row.options;
  if (const std::size_t at = options.find('%'); at != std::string::npos)
    options.replace(at, 1, dir.Path().string() + "/");
  const TCommandResult run =
      RunCommand(CliCommand() + " " + options + " -o " + Quoted(dir.Path().string()) + " " +
                 Quoted(dir.File(row.drawing)));
  ASSERT_EQ(run.ExitCode, 0) << run.Out << run.Err;
  EXPECT_NE(run.Out.find(row.placed), std::string::npos) << run.Out;

  const std::string gpx =
      ReadFileBytes(dir.File(row.drawing.substr(0, row.drawing.size() - 4) + ".gpx"));
  const std::vector<TPoint> written = TrackPoints(gpx);
  const std::vector<TPoint> expected = RunCs2cs("EPSG:32632", MapPoints(row.reference));
  ASSERT_EQ(written.size(), 7u);
  ASSERT_EQ(expected.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i)
    EXPECT_LT(Metres(written[i], expected[i]), 0.001) << "vertex " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PlacedByControlPoints,
    ::testing::Values(
        // Millimetres turned by 30°: the two-line world file, the system from
        // the .prj GDAL writes for UTM zone 32.
        PlacedCase{"world_file_and_prj",
                   "site_mm.dxf",
                   {"site_mm.wld", "site_mm.prj"},
                   "",
                   "site_mm",
                   "(placed by 2 control points: RMS 0.000 m, worst 0.000 m at line "},
        PlacedCase{"one_line_world_file",
                   "site_shift.dxf",
                   {"site_shift.wld"},
                   "-s UTM32",
                   "site_shift",
                   "(placed by 1 control point: RMS 0.000 m, worst 0.000 m at line 1)"},
        // Metres turned by 120°.
        PlacedCase{"two_pairs_by_hand",
                   "site_m.dxf",
                   {},
                   "-s UTM32" + ControlPairs(),
                   "site_m",
                   "(placed by 2 control points: RMS 0.000 m, worst 0.000 m at point "},
        // Four points a few millimetres off: numpy's fit, RMS and worst point.
        PlacedCase{"noisy_control_file",
                   "site_m.dxf",
                   {"site_m.control.csv"},
                   "-s UTM32 --control-file %site_m.control.csv",
                   "site_m_noisy",
                   "(placed by 4 control points: " +
                       Fixture("site_m.control.expected.txt")
                           .substr(0, Fixture("site_m.control.expected.txt").find('\n')) +
                       ")"}),
    [](const ::testing::TestParamInfo<PlacedCase>& param) { return param.param.name; });

// Points given by hand take the world file's place, and the status says so,
// unless they are the world file's own points (the window's dialog takes
// its table from the world file).
TEST(ControlPointsByHand, SayTheWorldFileWasNotUsedUnlessTheyAreItsOwn) {
  const TempDir dir;
  dir.Write("site_mm.dxf", Fixture("site_mm.dxf"));
  dir.Write("site_mm.wld", Fixture("site_mm.wld"));
  std::string own;
  std::istringstream lines(Fixture("site_mm.wld"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line[line.find(' ')] = '=';
    own += " --control=" + line;
  }
  const std::string notUsed = "site_mm.wld was not used: control points were given by hand";
  for (const auto& [options, said] : {std::pair{own, false}, std::pair{ControlPairs(), true}}) {
    const TCommandResult run =
        RunCommand(CliCommand() + " -s UTM32" + options + " -o " + Quoted(dir.Path().string()) +
                   " " + Quoted(dir.File("site_mm.dxf")));
    ASSERT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out.find(notUsed) != std::string::npos, said) << run.Out;
  }
}

// A drawing placed by its GEODATA and by a world file beside it: neither
// can be told to be the right one.
TEST(ControlPointsByWorldFile, RefusedBesideAGeodata) {
  const TempDir dir;
  std::ifstream in(std::string(VECTRAIL_TEST_DATA_DIR) + "/geodata/geodata_25832_m_0.dxf",
                   std::ios::binary);
  std::ostringstream drawing;
  drawing << in.rdbuf();
  dir.Write("plan.dxf", drawing.str());
  dir.Write("plan.wld", "0,0 491000,5412000\n");
  const TCommandResult run = RunCommand(CliCommand() + " -o " + Quoted(dir.Path().string()) +
                                        " " + Quoted(dir.File("plan.dxf")));
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_NE(run.Err.find("plan.wld and the GEODATA of "), std::string::npos) << run.Err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("plan.gpx")));
}

struct RefusedCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> beside;  // name and bytes
  std::string options;
  std::string said;  // `%` stands for the copies' directory
};

class RefusedControlPoints : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedControlPoints, WriteNothingAndSayWhy) {
  const RefusedCase& row = GetParam();
  const TempDir dir;
  dir.Write("site_m.dxf", Fixture("site_m.dxf"));
  for (const auto& [name, bytes] : row.beside) dir.Write(name, bytes);
  std::string options = row.options;
  if (const std::size_t at = options.find('%'); at != std::string::npos)
    options.replace(at, 1, dir.Path().string() + "/");
  // `%` in what is said stands for the directory too.
  const std::string directory = dir.Path().string() + "/";
  std::string said = row.said;
  for (std::size_t at = said.find('%'); at != std::string::npos;
       at = said.find('%', at + directory.size()))
    said.replace(at, 1, directory);
  const TCommandResult run =
      RunCommand(CliCommand() + " " + options + " -o " + Quoted(dir.Path().string()) + " " +
                 Quoted(dir.File("site_m.dxf")));
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_NE((run.Out + run.Err).find(said), std::string::npos) << run.Out << run.Err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("site_m.gpx")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedControlPoints,
    ::testing::Values(
        // K3's map point moved 10 m east: the fit leaves it metres off.
        RefusedCase{"point_ten_metres_off",
                    {{"off.csv", Fixture("site_m.off.csv")}},
                    "-s UTM32 --control-file %off.csv",
                    "Control point K3 lies "},
        RefusedCase{"world_file_without_system",
                    {{"site_m.wld", Fixture("site_mm.wld")}},
                    "",
                    "site_m.wld places "},
        RefusedCase{"geographic_system",
                    {},
                    "-s WGSGeo" + ControlPairs(),
                    "Control points need a projected map system, and WGSGeo is geographic"},
        RefusedCase{"unreadable_world_file",
                    {{"site_m.wld", "0,0 491000,5412000\n10,0 491010\n"}},
                    "-s UTM32",
                    "Line 2 of site_m.wld beside "},
        // Its first line a valid one padded past the cap: refused for its
        // size, not read whole.
        RefusedCase{"world_file_larger_than_its_cap",
                    {{"site_m.wld", "0,0 491000,5412000" + std::string(1 << 20, ' ') +
                                        "\n10,0 491010,5412000\n"}},
                    "-s UTM32",
                    "site_m.dxf: it holds more than 1 MiB, where a world file holds two "
                    "short lines; correct or remove it; nothing was written."},
        RefusedCase{"three_line_world_file",
                    {{"site_m.wld", "0 0 1 1\n1 0 2 1\n0 1 1 2\n"}},
                    "-s UTM32",
                    "Line 3 of site_m.wld beside "},
        // Every vertex would land on the one map point.
        RefusedCase{"world_file_of_one_map_point",
                    {{"site_m.wld", "0,0 491000,5412000\n40,25 491000,5412000\n"}},
                    "-s UTM32",
                    "The control points of site_m.wld beside %site_m.dxf all lie at one map "
                    "point, which would put every vertex of %site_m.dxf there; give map points "
                    "apart from each other; nothing was written."},
        RefusedCase{"control_file_of_one_map_point",
                    {{"same.csv",
                      "name,x,y,X,Y\nA,0,0,491000,5412000\nB,40,25,491000,5412000\n"
                      "C,10,30,491000,5412000\n"}},
                    "-s UTM32 --control-file %same.csv",
                    "The control points of the control file %same.csv all lie at one map "
                    "point, which would put every vertex of %site_m.dxf there"},
        // 5 m over √2·1e308 units: 3.54e-308 map metres per unit, by hand.
        RefusedCase{
            "control_option_at_1e308",
            {},
            "-s UTM32 --control=0,0=491000,5412000 --control=1e308,1e308=491003,5412004",
            "The control points given with --control scale %site_m.dxf by 3.54e-308 map metres "
            "per drawing unit, outside the 1e-06 to 1e+06 that a drawing may have; correct "
            "their "
            "drawing or map points; nothing was written."},
        // Two million metres per unit.
        RefusedCase{"world_file_scaled_by_two_million",
                    {{"site_m.wld", "0,0 0,5412000\n1,0 2000000,5412000\n"}},
                    "-s UTM32",
                    "The control points of site_m.wld beside %site_m.dxf scale %site_m.dxf by "
                    "2e+06 map metres per drawing unit, outside the 1e-06 to 1e+06 that a "
                    "drawing may have"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vectrail
