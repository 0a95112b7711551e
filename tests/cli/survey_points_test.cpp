// Survey points end to end through vectrail-cli: INSERTs of a point symbol
// with the attributes PNR and HOEHE, drawn by ezdxf, which also puts each
// insertion point in world coordinates
// (scripts/fixtures/make_survey_fixtures.py); PROJ's cs2cs places them.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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

const std::string kDrawing = std::string(VECTRAIL_TEST_DATA_DIR) + "/dxf/survey_points.dxf";

struct TSurveyPoint {
  double X, Y, Z;
  std::string Name;
  std::string Others;  // "HOEHE=12.345; CODE=7"
};

struct TReference {
  std::vector<TSurveyPoint> Points;
  std::string Status;  // the counts with --points
};

TReference ReadReference() {
  std::ifstream in(std::string(VECTRAIL_TEST_DATA_DIR) + "/dxf/survey_points.reference.txt");
  TReference reference;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "point") {
      TSurveyPoint point;
      std::string text;
      fields >> point.X >> point.Y >> point.Z >> std::ws;
      std::getline(fields, text);
      point.Name = text.substr(0, text.find('|'));
      point.Others = text.substr(text.find('|') + 1);
      reference.Points.push_back(point);
    } else if (tag == "status") {
      std::getline(fields >> std::ws, reference.Status);
    }
  }
  return reference;
}

TCommandResult Convert(const TempDir& dir, const std::string& options) {
  return RunCommand(CliCommand() + " -s UTM32 " + options + " -o " +
                    Quoted(dir.Path().string()) + " " + Quoted(kDrawing));
}

std::string XmlEscaped(std::string text) {
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}})
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
      text.replace(at, from.size(), to);
  return text;
}

// The file's text with LF line ends, as the program writes CR LF.
std::string FileText(const TempDir& dir, const std::string& name) {
  std::string text = ReadFileBytes(dir.File(name));
  std::erase(text, '\r');
  return text;
}

struct TWaypoint {
  TPoint Position;
  std::string Rest;  // the lines after <wpt ...>, up to </wpt>
};

std::vector<TWaypoint> Waypoints(const std::string& gpx) {
  const std::regex waypoint(R"re(<wpt lat=" *([^"]*)" lon=" *([^"]*)">\n((?:.|\n)*?)</wpt>)re");
  std::vector<TWaypoint> points;
  for (std::sregex_iterator match(gpx.begin(), gpx.end(), waypoint), end; match != end; ++match)
    points.push_back(
        {{std::stod((*match)[2].str()), std::stod((*match)[1].str())}, (*match)[3].str()});
  return points;
}

// Each survey point is a waypoint at its insertion point, named by its
// number, its height the insertion point's Z, its other attributes its
// description; the POINT follows as before.
TEST(SurveyPoints, GpxWaypointsNamedByNumberWhereCs2csPutsThem) {
  const TReference reference = ReadReference();
  ASSERT_EQ(reference.Points.size(), 4u);
  std::vector<TPoint> grid;
  for (const TSurveyPoint& point : reference.Points) grid.push_back({point.X, point.Y});
  const std::vector<TPoint> expected = RunCs2cs("EPSG:25832", grid);
  ASSERT_EQ(expected.size(), grid.size());

  TempDir dir;
  const TCommandResult run = Convert(dir, "--points --heights");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, kDrawing + ": Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted, and " +
                         reference.Status + ".\n");
  const std::vector<TWaypoint> waypoints = Waypoints(FileText(dir, "survey_points.gpx"));
  ASSERT_EQ(waypoints.size(), reference.Points.size() + 1);  // and the POINT
  for (std::size_t i = 0; i < reference.Points.size(); ++i) {
    const TSurveyPoint& point = reference.Points[i];
    SCOPED_TRACE(point.Name);
    EXPECT_LT(Metres(waypoints[i].Position, expected[i]), 0.001);
    std::ostringstream height;
    height.precision(3);
    height << std::fixed << point.Z;
    EXPECT_EQ(waypoints[i].Rest, "<ele>" + height.str() + "</ele>\n<name>" + point.Name +
                                     "</name>\n<desc>" + XmlEscaped(point.Others) +
                                     "</desc>\n");
  }
}

// An OSM node named by the number whatever -n says, the other attributes
// as tags; with --blocks the symbols' lines come as well.
TEST(SurveyPoints, OsmNodesTaggedWithTheAttributes) {
  const TReference reference = ReadReference();
  for (const char* options : {"--points", "--points -n", "--points --blocks"}) {
    SCOPED_TRACE(options);
    TempDir dir;
    const TCommandResult run = Convert(dir, std::string("-f osm ") + options);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string osm = FileText(dir, "survey_points.osm");
    for (const TSurveyPoint& point : reference.Points) {
      std::string tags = "\n    <tag k=\"name\" v=\"" + point.Name + "\"/>\n";
      std::istringstream others(point.Others);
      for (std::string item; std::getline(others >> std::ws, item, ';');)
        tags += "    <tag k=\"" + item.substr(0, item.find('=')) + "\" v=\"" +
                XmlEscaped(item.substr(item.find('=') + 1)) + "\"/>\n";
      EXPECT_NE(osm.find("\">" + tags + "  </node>\n"), std::string::npos) << point.Name;
    }
    // The symbol's cross: two LINEs in each of the five INSERTs.
    const bool blocks = std::string(options).find("--blocks") != std::string::npos;
    EXPECT_EQ(run.Out.find(blocks ? "Ready. 0/0/10 " : "Ready. 0/0/0 "), kDrawing.size() + 2);
  }
}

// In KML and GeoJSON a survey point is a Point named by its number, its
// other attributes its KML description and its GeoJSON properties, at the
// GPX waypoint's position.
TEST(SurveyPoints, KmlAndGeoJsonPointsNamedByNumber) {
  const TReference reference = ReadReference();
  TempDir dir;
  ASSERT_EQ(Convert(dir, "--points").ExitCode, 0);
  const std::vector<TWaypoint> waypoints = Waypoints(FileText(dir, "survey_points.gpx"));
  ASSERT_EQ(Convert(dir, "-f kml --points").ExitCode, 0);
  ASSERT_EQ(Convert(dir, "-f geojson --points").ExitCode, 0);
  const std::string kml = FileText(dir, "survey_points.kml");
  const std::string geojson = FileText(dir, "survey_points.geojson");
  for (std::size_t i = 0; i < reference.Points.size(); ++i) {
    const TSurveyPoint& point = reference.Points[i];
    SCOPED_TRACE(point.Name);
    const std::regex placemark("<Placemark><name>" + point.Name + "</name><description>" +
                               XmlEscaped(point.Others) +
                               "</description>.*<Point><coordinates>\n([^,]*),([^\n]*)\n");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(kml, found, placemark)) << kml.substr(0, 2000);
    EXPECT_EQ(std::stod(found[1].str()), waypoints[i].Position.X);
    EXPECT_EQ(std::stod(found[2].str()), waypoints[i].Position.Y);
    // "KEY":"value", appended: GCC 12 warns falsely on "\"" + text.
    const auto property = [](const std::string& key, const std::string& value) {
      std::string text(1, '"');
      text.append(key).append("\":\"").append(value).push_back('"');
      return text;
    };
    EXPECT_NE(geojson.find(property("name", point.Name)), std::string::npos);
    std::istringstream others(point.Others);
    for (std::string item; std::getline(others >> std::ws, item, ';');) {
      const std::size_t equals = item.find('=');
      EXPECT_NE(geojson.find(property(item.substr(0, equals), item.substr(equals + 1))),
                std::string::npos)
          << item;
    }
  }
}

// Without --points an INSERT with attributes stays an INSERT left out.
TEST(SurveyPoints, WithoutPointsTheInsertsAreLeftOut) {
  TempDir dir;
  const TCommandResult run = Convert(dir, "");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, kDrawing +
                         ": Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: "
                         "5 INSERTs, 1 POINT, 1 TEXT.\n");
}

}  // namespace
}  // namespace vectrail
