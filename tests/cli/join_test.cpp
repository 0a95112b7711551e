// --join end to end through vectrail-cli: two parcels sharing a boundary, a
// LINE ending on a corner, a fence drawn again along the shared boundary, a
// polyline with a vertex twice in a row and a POINT on a corner. osmium
// reads the file and checks its references; the node lists are derived by
// hand from the drawing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::CliCommand;
using testing::Quoted;
using testing::ReadFileBytes;
using testing::RunCommand;
using testing::TCommandResult;
using testing::TempDir;

// UTM zone 32 (EPSG:25832), metres:
//
//   D ------ C ------ F      5933030           I   5933020
//   |   1    |   2    |                        |
//   A ------ B ------ E      5933000           H   5933000
//   |
//   G                        5932990
//   565000   565020   565045                   565060
constexpr const char* kParcels =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLWPOLYLINE\n8\nParcels\n90\n4\n70\n1\n"
    "10\n565000\n20\n5933000\n10\n565020\n20\n5933000\n"
    "10\n565020\n20\n5933030\n10\n565000\n20\n5933030\n"
    "0\nLWPOLYLINE\n8\nParcels\n90\n4\n70\n1\n"
    "10\n565020\n20\n5933000\n10\n565045\n20\n5933000\n"
    "10\n565045\n20\n5933030\n10\n565020\n20\n5933030\n"
    "0\nLINE\n8\nPath\n10\n565000\n20\n5932990\n11\n565000\n21\n5933000\n"
    "0\nLINE\n8\nFence\n10\n565020\n20\n5933030\n11\n565020\n21\n5933000\n"
    "0\nPOINT\n8\nMarks\n10\n565045\n20\n5933000\n"
    "0\nLWPOLYLINE\n8\nDitch\n90\n3\n70\n0\n"
    "10\n565060\n20\n5933000\n10\n565060\n20\n5933000\n10\n565060\n20\n5933020\n"
    "0\nENDSEC\n0\nEOF\n";

// Nodes in the order first written: A -1, B -2, C -3, D -4 (parcel 1, its
// way -5), E -6, F -7 (parcel 2, way -8), G -9 (the path, way -10), the
// fence's way -11 of C and B, the POINT at E nothing new, H -12, I -13
// (the ditch, H once, way -14).
const std::map<std::string, std::string> kWays = {
    {"-5", "n-1,n-2,n-3,n-4,n-1"},
    {"-8", "n-2,n-6,n-7,n-3,n-2"},
    {"-10", "n-9,n-1"},
    {"-11", "n-3,n-2"},
    {"-14", "n-12,n-13"},
};

// `lat="…" lon="…"` of each node, as the file writes them.
std::vector<std::string> NodeLocations(const std::string& file) {
  std::vector<std::string> locations;
  for (std::size_t at = file.find("<node "); at != std::string::npos;
       at = file.find("<node ", at + 1)) {
    const std::size_t lat = file.find("lat=\"", at);
    const std::size_t end = file.find('"', file.find("lon=\"", lat) + 5);
    locations.push_back(file.substr(lat, end + 1 - lat));
  }
  return locations;
}

TEST(Join, ParcelsShareTheirNodes) {
  TempDir dir;
  const std::string drawing = dir.Write("parcels.dxf", kParcels);
  const auto convert = [&](const std::string& options, const std::string& name) {
    const TCommandResult cli =
        RunCommand(CliCommand() + " -f osm -s UTM32 --points " + options + " -o " +
                   Quoted(dir.File(name)) + " " + Quoted(drawing));
    EXPECT_EQ(cli.ExitCode, 0) << cli.Err;
    EXPECT_EQ(cli.Out,
              drawing + ": Ready. 0/3/2 POLYLINEs/LWPOLYLINEs/LINEs converted, and 1 POINT.\n");
    return dir.File(name) + "/parcels.osm";
  };
  RunCommand("mkdir " + Quoted(dir.File("joined")) + " " + Quoted(dir.File("apart")));
  const std::string joined = convert("--join", "joined");
  const std::string apart = convert("", "apart");

  const TCommandResult opl = RunCommand("osmium cat -f opl " + Quoted(joined) + " -o -");
  ASSERT_EQ(opl.ExitCode, 0) << opl.Err;
  std::map<std::string, std::string> ways;
  std::set<std::string> nodes;
  std::istringstream lines(opl.Out);
  for (std::string line; std::getline(lines, line);) {
    const std::string id = line.substr(1, line.find(' ') - 1);
    if (line.starts_with("n")) nodes.insert(id);
    if (line.starts_with("w")) ways[id] = line.substr(line.find(" N") + 2);
  }
  EXPECT_EQ(nodes,
            (std::set<std::string>{"-1", "-2", "-3", "-4", "-6", "-7", "-9", "-12", "-13"}));
  EXPECT_EQ(ways, kWays);

  // osmium checks the file as written: every node before every way, each
  // kind in the order of its ids.
  const TCommandResult refs = RunCommand("osmium check-refs " + Quoted(joined));
  EXPECT_EQ(refs.ExitCode, 0) << refs.Out << refs.Err;

  // Each position once, and the same positions as without --join.
  const std::vector<std::string> locations = NodeLocations(ReadFileBytes(joined));
  const std::set<std::string> distinct(locations.begin(), locations.end());
  EXPECT_EQ(distinct.size(), locations.size());
  const std::vector<std::string> apartLocations = NodeLocations(ReadFileBytes(apart));
  EXPECT_EQ(distinct, std::set<std::string>(apartLocations.begin(), apartLocations.end()));
  EXPECT_EQ(apartLocations.size(), 16u);  // 4 + 4 + 2 + 2 + 3 vertices and the POINT
}

TEST(Join, RefusedForOtherFormats) {
  TempDir dir;
  const std::string drawing = dir.Write("parcels.dxf", kParcels);
  for (const char* format : {"gpx", "kml", "geojson"}) {
    const TCommandResult cli =
        RunCommand(CliCommand() + " --join -f " + format + " " + Quoted(drawing));
    EXPECT_EQ(cli.ExitCode, 2) << format;
    EXPECT_TRUE(cli.Err.starts_with("vectrail-cli: --join applies to OSM only (-f osm)\n"))
        << cli.Err;
    EXPECT_EQ(cli.Out, "");
  }
}

}  // namespace
}  // namespace vectrail
