// The committed real-world drawings converted by vectrail-cli, and every
// output read back by the tools of the field: xmllint, osmium, gpsbabel.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cli/run_command.h"
#include "core/drawing.h"
#include "support/kind_codes.h"
#include "support/proj_cct.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::CliCommand;
using testing::Quoted;
using testing::RunCommand;
using testing::TCommandResult;
using testing::TempDir;

const std::string kFixtureDir = std::string(VECTRAIL_TEST_DATA_DIR) + "/dxf/";
const char* const kFixtures[] = {"r12_polylines",    "r2000_lwpolylines", "r2010_utf8",
                                 "gdal_linestrings", "ac1003_lines",      "shuffled_lines"};

// A fixture's record: "entity KIND CLOSED LAYER" lines, each followed by its
// "vertex X Y Z" lines, in file order; "#" starts a comment.
TPolylines ReadRecord(const std::string& path) {
  std::ifstream in(path);
  TPolylines entities;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("entity ")) {
      const std::size_t kindEnd = line.find(' ', 7);
      TPolyline entity;
      entity.Kind = testing::KindOfCode(line.substr(7, kindEnd - 7));
      entity.Closed = line.at(kindEnd + 1) == '1';
      entity.Layer = line.size() > kindEnd + 3 ? line.substr(kindEnd + 3) : "";
      entities.push_back(entity);
    } else if (line.starts_with("vertex ")) {
      TVertex vertex;
      const char* position = line.data() + 7;
      const char* end = line.data() + line.size();
      for (double* field : {&vertex.X, &vertex.Y, &vertex.Z}) {
        while (position < end && *position == ' ') ++position;
        position = std::from_chars(position, end, *field).ptr;
      }
      entities.at(entities.size() - 1).Vertices.push_back(vertex);
    }
  }
  return entities;
}

// Every point the file must hold, in file order, as PROJ places it; the
// fixtures lie in strip 3.
constexpr int kFixtureStrip = 3;

std::vector<testing::TLonLat> ExpectedPoints(const TPolylines& entities, bool gpx,
                                             bool invert) {
  std::vector<TCoordinate> grid;
  for (TPolyline entity : entities) {
    if (invert) std::reverse(entity.Vertices.begin(), entity.Vertices.end());
    if (gpx && entity.Closed) entity.Vertices.push_back(entity.Vertices.front());
    for (const TVertex& vertex : entity.Vertices) grid.push_back({vertex.X, vertex.Y});
  }
  return testing::RunCct(testing::GaussKruegerPipeline(kFixtureStrip), grid);
}

std::vector<testing::TLonLat> WrittenPoints(const std::string& file, bool gpx) {
  const std::regex point(
      gpx ? R"re(<trkpt lat=" *([^"]*)" lon=" *([^"]*)")re"
          : R"re(<node id="[^"]*" visible="true" lat="([^"]*)" lon="([^"]*)")re");
  std::vector<testing::TLonLat> points;
  for (std::sregex_iterator match(file.begin(), file.end(), point), end; match != end; ++match)
    points.push_back({std::stold((*match)[2].str()), std::stold((*match)[1].str())});
  return points;
}

// Within 1e-7 degrees, about a centimetre: the written nine decimals and the
// two millimetres by which this transformation and PROJ's may differ.
void ExpectSamePoints(const std::vector<testing::TLonLat>& written,
                      const std::vector<testing::TLonLat>& expected) {
  constexpr double kTolerance = 1e-7;
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(written[i].Latitude),
                static_cast<double>(expected[i].Latitude), kTolerance)
        << "point " << i;
    EXPECT_NEAR(static_cast<double>(written[i].Longitude),
                static_cast<double>(expected[i].Longitude), kTolerance)
        << "point " << i;
  }
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The status of a default run: the record's counts, and its list of what
// the conversion leaves out ("not-converted 1 ARC, 1 INSERT").
std::string ReadyLine(const TPolylines& entities, const std::string& recordPath) {
  int counts[3] = {0, 0, 0};
  for (const TPolyline& entity : entities)
    ++counts[entity.Kind == TEntityKind::Polyline     ? 0
             : entity.Kind == TEntityKind::LwPolyline ? 1
                                                      : 2];
  std::string leftOut;
  std::ifstream in(recordPath);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("not-converted ")) leftOut = "; not converted: " + line.substr(14);
  return "Ready. " + std::to_string(counts[0]) + "/" + std::to_string(counts[1]) + "/" +
         std::to_string(counts[2]) + " POLYLINEs/LWPOLYLINEs/LINEs converted" + leftOut + ".";
}

void CheckGpx(const std::string& path, const TPolylines& entities) {
  // gpsbabel reads the file and writes it again in UTF-8, resolving the
  // Latin-1 bytes and character references of the track names.
  const TCommandResult babel =
      RunCommand("gpsbabel -i gpx -f " + Quoted(path) + " -o gpx -F -");
  ASSERT_EQ(babel.ExitCode, 0) << babel.Err;
  std::size_t points = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    EXPECT_NE(
        babel.Out.find("<name>" + std::to_string(i) + " " + entities[i].Layer + "</name>"),
        std::string::npos)
        << entities[i].Layer;
    points += entities[i].Vertices.size() + (entities[i].Closed ? 1 : 0);
  }
  EXPECT_EQ(Occurrences(babel.Out, "<trkpt "), points);
}

void CheckOsm(const std::string& path, const TPolylines& entities, bool nameTag,
              const TempDir& dir) {
  const TCommandResult opl = RunCommand("osmium cat -f opl " + Quoted(path) + " -o -");
  ASSERT_EQ(opl.ExitCode, 0) << opl.Err;
  std::size_t vertices = 0;
  for (const TPolyline& entity : entities) vertices += entity.Vertices.size();
  EXPECT_EQ(Occurrences(opl.Out, "\nn") + (opl.Out.starts_with("n") ? 1 : 0), vertices);
  EXPECT_EQ(Occurrences(opl.Out, "\nw"), entities.size());

  const std::string sorted = dir.File("sorted.osm");
  const TCommandResult sort =
      RunCommand("osmium sort -O " + Quoted(path) + " -o " + Quoted(sorted));
  ASSERT_EQ(sort.ExitCode, 0) << sort.Err;
  const TCommandResult refs = RunCommand("osmium check-refs " + Quoted(sorted));
  EXPECT_EQ(refs.ExitCode, 0) << refs.Out << refs.Err;

  const std::string file = testing::ReadFileBytes(path);
  for (const TPolyline& entity : entities)
    EXPECT_EQ(file.find("<tag k=\"name\" v=\"" + entity.Layer + "\"/>") != std::string::npos,
              nameTag)
        << entity.Layer;
}

TEST(EndToEnd, FixturesInBothFormatsWithAndWithoutOptions) {
  struct TRun {
    bool Gpx;
    bool Options;  // GPX: inverted; OSM: inverted and name-tagged
  };
  for (const char* fixture : kFixtures) {
    const std::string drawing = kFixtureDir + fixture + ".dxf";
    const std::string record = kFixtureDir + fixture + ".entities.txt";
    const TPolylines entities = ReadRecord(record);
    ASSERT_FALSE(entities.empty()) << fixture;
    for (const TRun run :
         {TRun{true, false}, TRun{true, true}, TRun{false, false}, TRun{false, true}}) {
      SCOPED_TRACE(std::string(fixture) + (run.Gpx ? " gpx" : " osm") +
                   (run.Options ? " with options" : ""));
      TempDir dir;
      std::string arguments = run.Gpx ? "-f gpx" : "-f osm";
      if (run.Options) arguments += run.Gpx ? " -i" : " -n -i";
      const TCommandResult cli =
          RunCommand(CliCommand() + " " + arguments + " -o " + Quoted(dir.Path().string()) +
                     " " + Quoted(drawing));
      EXPECT_EQ(cli.ExitCode, 0) << cli.Err;
      EXPECT_EQ(cli.Out, drawing + ": " + ReadyLine(entities, record) + "\n");
      EXPECT_EQ(cli.Err, "");

      const std::string output = dir.File(std::string(fixture) + (run.Gpx ? ".gpx" : ".osm"));
      const TCommandResult lint = RunCommand("xmllint --noout " + Quoted(output));
      EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
      EXPECT_EQ(lint.Err, "");

      const std::string file = testing::ReadFileBytes(output);
      ExpectSamePoints(WrittenPoints(file, run.Gpx),
                       ExpectedPoints(entities, run.Gpx, run.Options));
      if (run.Gpx) {
        CheckGpx(output, entities);
      } else {
        CheckOsm(output, entities, run.Options, dir);
      }
    }
  }
}

// A drawing with none of the kinds the line-work options add (its record
// lists at most a HATCH left out) gives the same bytes with them as without.
TEST(EndToEnd, LineWorkOptionsChangeNothingWithoutTheirKinds) {
  for (const char* fixture : {"gdal_linestrings", "shuffled_lines"}) {
    const std::string record = testing::ReadFileBytes(kFixtureDir + fixture + ".entities.txt");
    const std::size_t leftOut = record.find("not-converted");
    ASSERT_TRUE(leftOut == std::string::npos ||
                record.substr(leftOut) == "not-converted 1 HATCH\n")
        << fixture;
    for (const char* format : {"gpx", "osm"}) {
      SCOPED_TRACE(std::string(fixture) + " " + format);
      std::string bytes[2];
      for (const bool options : {false, true}) {
        TempDir dir;
        const TCommandResult cli = RunCommand(CliCommand() + " -n -f " + format +
                                              (options ? " --curves --blocks --points" : "") +
                                              " -o " + Quoted(dir.Path().string()) + " " +
                                              Quoted(kFixtureDir + fixture + ".dxf"));
        ASSERT_EQ(cli.ExitCode, 0) << cli.Err;
        bytes[options] = testing::ReadFileBytes(dir.File(std::string(fixture) + "." + format));
      }
      EXPECT_FALSE(bytes[0].empty());
      EXPECT_EQ(bytes[1], bytes[0]);
    }
  }
}

// Layer names that unescaped or wrongly encoded would make the files
// unreadable: markup characters, a control character, Windows-1252 letters
// outside Latin-1 (a drawing without header is read as Windows-1252).
TEST(EndToEnd, AwkwardLayerNamesStayReadable) {
  const std::string layers[] = {"A&B <x> \"q\"", "\x80 \x8A \xE4", "ctl\x01", ""};
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (const std::string& layer : layers)
    dxf += "0\nLINE\n8\n" + layer + "\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n";
  dxf += "0\nENDSEC\n0\nEOF\n";
  TempDir dir;
  const std::string drawing = dir.Write("awkward.dxf", dxf);

  for (const bool gpx : {true, false}) {
    SCOPED_TRACE(gpx ? "gpx" : "osm");
    const TCommandResult cli =
        RunCommand(CliCommand() + (gpx ? " -f gpx " : " -f osm -n ") + Quoted(drawing));
    ASSERT_EQ(cli.ExitCode, 0) << cli.Err;
    const std::string output = dir.File(gpx ? "awkward.gpx" : "awkward.osm");
    const TCommandResult lint = RunCommand("xmllint --noout " + Quoted(output));
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    if (gpx) {
      const TCommandResult babel =
          RunCommand("gpsbabel -i gpx -f " + Quoted(output) + " -o gpx -F -");
      EXPECT_EQ(babel.ExitCode, 0) << babel.Err;
      EXPECT_NE(babel.Out.find("<name>1 \xE2\x82\xAC \xC5\xA0 \xC3\xA4</name>"),
                std::string::npos)
          << babel.Out;
    } else {
      const TCommandResult opl = RunCommand("osmium cat -f opl " + Quoted(output) + " -o -");
      EXPECT_EQ(opl.ExitCode, 0) << opl.Err;
      EXPECT_EQ(Occurrences(opl.Out, "\nw"), 4u);
      EXPECT_NE(testing::ReadFileBytes(output).find("v=\"\xE2\x82\xAC \xC5\xA0 \xC3\xA4\""),
                std::string::npos);
    }
  }
}

// Every name of a GPX file in pure ASCII, its letters beyond ASCII as
// character references, so that readers that take the file for UTF-8 (JOSM)
// read the same names as those that honour its ISO-8859-1 declaration.
TEST(EndToEnd, GpxNamesArePureAsciiAndReadBack) {
  struct TNameCase {
    const char* Layer;      // UTF-8, as the drawing holds it
    const char* BabelText;  // as gpsbabel writes it back in UTF-8 XML
  };
  const TNameCase cases[] = {
      {"Stra\xC3\x9F"
       "e",
       "Stra\xC3\x9F"
       "e"},                                   // ß
      {"Gew\xC3\xA4sser", "Gew\xC3\xA4sser"},  // ä
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA"},                                       // Łódź
      {"Park \xF0\x9F\x8C\xB3", "Park \xF0\x9F\x8C\xB3"},  // an emoji beyond the BMP
      {"A & B", "A &amp; B"},
      {"x < y", "x &lt; y"},
  };
  std::string dxf = "0\nSECTION\n2\nENTITIES\n";
  for (const TNameCase& c : cases)
    dxf += std::string("0\nLINE\n8\n") + c.Layer +
           "\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n";
  dxf += "0\nENDSEC\n0\nEOF\n";
  TempDir dir;
  const std::string drawingName =
      "Ma\xC3\x9F"
      "e.dxf";
  const std::string drawing = dir.Write(drawingName, dxf);
  const TCommandResult cli = RunCommand(CliCommand() + " " + Quoted(drawing));
  ASSERT_EQ(cli.ExitCode, 0) << cli.Err;

  const std::string output = dir.File(
      "Ma\xC3\x9F"
      "e.gpx");
  const std::string file = testing::ReadFileBytes(output);
  EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](unsigned char byte) {
    return byte <= 0x7F;
  })) << file;
  EXPECT_NE(file.find("<name>Ma&#223;e.dxf</name>"), std::string::npos) << file;

  // The text of the element, in UTF-8, as xmllint gives it (line ended).
  const auto xpath = [&output](const std::string& expression) {
    return RunCommand("xmllint --xpath " + Quoted("string(" + expression + ")") + " " +
                      Quoted(output))
        .Out;
  };
  EXPECT_EQ(xpath("/gpx/metadata/name"), drawingName + "\n");
  EXPECT_EQ(xpath("/gpx/metadata/desc"), drawingName + "\n");
  const TCommandResult babel =
      RunCommand("gpsbabel -i gpx -f " + Quoted(output) + " -o gpx -F -");
  ASSERT_EQ(babel.ExitCode, 0) << babel.Err;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Layer);
    EXPECT_EQ(xpath("/gpx/trk[" + std::to_string(i + 1) + "]/name"),
              std::to_string(i) + " " + cases[i].Layer + "\n");
    EXPECT_NE(
        babel.Out.find("<name>" + std::to_string(i) + " " + cases[i].BabelText + "</name>"),
        std::string::npos)
        << babel.Out;
  }
}

// A line across the date line in WGS84 input: its east end, given as 190.5
// degrees, is written at -169.5, where every reader takes it.
TEST(EndToEnd, LongitudeBeyondTheDateLineIsWrittenWithinIt) {
  TempDir dir;
  const std::string drawing =
      dir.Write("pacific.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n170\n20\n-16.5\n11\n190.5\n21\n-16.5\n"
                "0\nENDSEC\n0\nEOF\n");
  const TCommandResult cli = RunCommand(CliCommand() + " -f osm -s WGSGeo " + Quoted(drawing));
  ASSERT_EQ(cli.ExitCode, 0) << cli.Err;
  const std::string output = dir.File("pacific.osm");
  const TCommandResult opl = RunCommand("osmium cat -f opl " + Quoted(output) + " -o -");
  EXPECT_EQ(opl.ExitCode, 0) << opl.Err;
  EXPECT_EQ(opl.Err, "");
  EXPECT_NE(opl.Out.find("x-169.5 y-16.5"), std::string::npos) << opl.Out;
}

// POINTs with heights, a 3D POLYLINE, an ARC, a CIRCLE and an INSERT of a
// block holding a LINE, in strip 3, converted with and without the line-work
// options; every output read back by xmllint, gpsbabel and osmium.
TEST(EndToEnd, LineWorkOptionsInBothFormats) {
  const std::string dxf =
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB\n"
      "0\nLINE\n8\nBlock\n10\n0\n20\n0\n30\n1.5\n11\n10\n21\n0\n31\n1.5\n"
      "0\nENDBLK\n8\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nPOINT\n8\nPoints\n10\n3500010\n20\n5500010\n30\n12.5\n"
      "0\nPOLYLINE\n8\nRidge\n66\n1\n70\n8\n"
      "0\nVERTEX\n8\nRidge\n10\n3500200\n20\n5500000\n30\n101.25\n70\n32\n"
      "0\nVERTEX\n8\nRidge\n10\n3500300\n20\n5500050\n30\n102.5\n70\n32\n"
      "0\nVERTEX\n8\nRidge\n10\n3500400\n20\n5500000\n30\n99.75\n70\n32\n"
      "0\nSEQEND\n8\nRidge\n"
      "0\nARC\n8\nArcs\n10\n3500000\n20\n5500000\n30\n0\n40\n10\n50\n0\n51\n90\n"
      "0\nCIRCLE\n8\nCircles\n10\n3500050\n20\n5500050\n30\n0\n40\n5\n"
      "0\nINSERT\n8\n0\n2\nB\n10\n3500100\n20\n5500100\n30\n0\n"
      "0\nPOINT\n8\nPoints\n10\n3500020\n20\n5500030\n30\n7.25\n"
      "0\nENDSEC\n0\nEOF\n";
  // The POINTs' grid positions and heights, in file order.
  const std::vector<TCoordinate> waypoints = {{3500010, 5500010}, {3500020, 5500030}};
  const std::vector<std::string> heights = {"12.500", "7.250"};
  // Chords of equal angle whose sagitta r(1 - cos(a / 2n)) stays within
  // 0.05 m: the 90 degree ARC of radius 10 needs n = ceil((pi/2) / (2
  // acos(0.995))) = 8 chords, 9 points; the CIRCLE of radius 5 n = ceil(2 pi
  // / (2 acos(0.99))) = 23 chords, 23 points, the first repeated in GPX.
  constexpr int kArcPoints = 9;
  constexpr int kCirclePoints = 23;
  struct TRun {
    const char* Name;
    bool Gpx;
    const char* Options;
    const char* Status;
    int Waypoints;    // GPX waypoints
    int TrackPoints;  // GPX track points
    int Nodes;        // OSM nodes
    int Ways;         // GPX tracks, OSM ways
  };
  const TRun runs[] = {
      {"gpx default", true, "",
       "Ready. 1/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted; not "
       "converted: 1 ARC, 1 CIRCLE, 1 INSERT, 2 POINTs.",
       0, 3, 0, 1},
      {"gpx line work", true, " --points --heights --curves --blocks",
       "Ready. 1/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted, and 1 ARC, 1 CIRCLE, 2 POINTs.", 2,
       3 + kArcPoints + kCirclePoints + 1 + 2, 0, 4},
      {"osm default", false, "",
       "Ready. 1/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted; not "
       "converted: 1 ARC, 1 CIRCLE, 1 INSERT, 2 POINTs.",
       0, 0, 3, 1},
      {"osm line work", false, " --points --heights --curves --blocks",
       "Ready. 1/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted, and 1 ARC, 1 CIRCLE, 2 POINTs.", 0,
       0, 2 + 3 + kArcPoints + kCirclePoints + 2, 4},
  };
  TempDir dir;
  const std::string drawing = dir.Write("site.dxf", dxf);
  const std::vector<testing::TLonLat> expectedWaypoints =
      testing::RunCct(testing::GaussKruegerPipeline(3), waypoints);
  ASSERT_EQ(expectedWaypoints.size(), waypoints.size());
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Name);
    const TCommandResult cli =
        RunCommand(CliCommand() + (run.Gpx ? " -f gpx -s GK" : " -f osm -s GK") + run.Options +
                   " " + Quoted(drawing));
    EXPECT_EQ(cli.ExitCode, 0) << cli.Err;
    EXPECT_EQ(cli.Out, drawing + ": " + run.Status + "\n");
    const std::string output = dir.File(run.Gpx ? "site.gpx" : "site.osm");
    const TCommandResult lint = RunCommand("xmllint --noout " + Quoted(output));
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    EXPECT_EQ(lint.Err, "");

    if (!run.Gpx) {
      const TCommandResult info = RunCommand("osmium fileinfo -e " + Quoted(output));
      ASSERT_EQ(info.ExitCode, 0) << info.Err;
      EXPECT_NE(info.Out.find("Number of nodes: " + std::to_string(run.Nodes) + "\n"),
                std::string::npos)
          << info.Out;
      EXPECT_NE(info.Out.find("Number of ways: " + std::to_string(run.Ways) + "\n"),
                std::string::npos)
          << info.Out;
      EXPECT_EQ(testing::ReadFileBytes(output).find("<ele"), std::string::npos);
      continue;
    }
    // Waypoints first: no waypoint follows a track.
    const auto xpath = [&output](const std::string& expression) {
      return RunCommand("xmllint --xpath " + Quoted(expression) + " " + Quoted(output)).Out;
    };
    EXPECT_EQ(xpath("count(/*/*[local-name()='wpt'])"), std::to_string(run.Waypoints) + "\n");
    EXPECT_EQ(
        xpath("count(/*/*[local-name()='wpt'][preceding-sibling::*[local-name()='trk']])"),
        "0\n");
    EXPECT_EQ(xpath("count(/*/*[local-name()='trk'])"), std::to_string(run.Ways) + "\n");

    const TCommandResult babel =
        RunCommand("gpsbabel -i gpx -f " + Quoted(output) + " -o gpx -F -");
    ASSERT_EQ(babel.ExitCode, 0) << babel.Err;
    EXPECT_EQ(Occurrences(babel.Out, "<trkpt "), static_cast<std::size_t>(run.TrackPoints));
    // gpsbabel's waypoints, with their heights, where PROJ puts the POINTs.
    const std::regex waypoint(R"re(<wpt lat="([^"]*)" lon="([^"]*)">\s*<ele>([^<]*)</ele>)re");
    std::vector<testing::TLonLat> read;
    std::vector<std::string> readHeights;
    for (std::sregex_iterator match(babel.Out.begin(), babel.Out.end(), waypoint), end;
         match != end; ++match) {
      read.push_back({std::stold((*match)[2].str()), std::stold((*match)[1].str())});
      readHeights.push_back((*match)[3].str());
    }
    EXPECT_EQ(Occurrences(babel.Out, "<wpt "), static_cast<std::size_t>(run.Waypoints));
    if (run.Waypoints == 0) continue;
    ExpectSamePoints(read, expectedWaypoints);
    EXPECT_EQ(readHeights, heights);
    // The 3D POLYLINE's heights as drawn.
    for (const char* z : {"101.250", "102.500", "99.750"})
      EXPECT_NE(babel.Out.find(std::string("<ele>") + z + "</ele>"), std::string::npos) << z;
    // The CIRCLE's track ends where it starts.
    const std::string circlePoints =
        "(/*/*[local-name()='trk'][contains(*[local-name()='name'], "
        "'Circles')]//*[local-name()='trkpt'])";
    EXPECT_EQ(xpath("count" + circlePoints), std::to_string(kCirclePoints + 1) + "\n");
    for (const char* attribute : {"@lat", "@lon"})
      EXPECT_EQ(xpath("string(" + circlePoints + "[1]/" + attribute + ")"),
                xpath("string(" + circlePoints + "[last()]/" + attribute + ")"))
          << attribute;
  }
}

// Every position of the LINESTRINGs and POINTs that GDAL reads in `path`,
// as GDAL prints it: its shortest text of the number read.
std::vector<testing::TLonLat> OgrPositions(const std::string& path) {
  const TCommandResult ogr = RunCommand("ogrinfo -ro -al -q " + Quoted(path));
  EXPECT_EQ(ogr.ExitCode, 0) << ogr.Err;
  const std::regex geometry(R"re((?:LINESTRING|POINT) Z? ?\(([^)]*)\))re");
  const std::regex position(R"re(([-0-9.]+) ([-0-9.]+))re");
  std::vector<testing::TLonLat> positions;
  for (std::sregex_iterator match(ogr.Out.begin(), ogr.Out.end(), geometry), end; match != end;
       ++match) {
    const std::string list = (*match)[1].str();
    for (std::sregex_iterator at(list.begin(), list.end(), position); at != end; ++at)
      positions.push_back({std::stold((*at)[1].str()), std::stold((*at)[2].str())});
  }
  return positions;
}

// GDAL reads every Placemark and Feature at the GPX file's positions, to the
// written digit; xmllint and Python's JSON reader take the files; gpsbabel
// reads the KML's tracks with their names.
TEST(EndToEnd, FixturesAsKmlAndGeoJsonAtTheGpxPositions) {
  for (const char* fixture : kFixtures) {
    SCOPED_TRACE(fixture);
    const std::string drawing = kFixtureDir + fixture + ".dxf";
    const TPolylines entities = ReadRecord(kFixtureDir + fixture + ".entities.txt");
    TempDir dir;
    for (const char* format : {"gpx", "kml", "geojson"}) {
      const TCommandResult cli =
          RunCommand(CliCommand() + " -f " + format + " -o " + Quoted(dir.Path().string()) +
                     " " + Quoted(drawing));
      EXPECT_EQ(cli.ExitCode, 0) << cli.Err;
    }
    const std::string kml = dir.File(std::string(fixture) + ".kml");
    const std::string geojson = dir.File(std::string(fixture) + ".geojson");
    const std::vector<testing::TLonLat> gpx =
        WrittenPoints(testing::ReadFileBytes(dir.File(std::string(fixture) + ".gpx")), true);
    ASSERT_FALSE(gpx.empty());
    // Half the ninth decimal: the same text read by two readers. Compared
    // as sets: KML gathers each layer's entities into its Folder.
    const auto byPosition = [](const testing::TLonLat& a, const testing::TLonLat& b) {
      return a.Longitude != b.Longitude ? a.Longitude < b.Longitude : a.Latitude < b.Latitude;
    };
    std::vector<testing::TLonLat> sortedGpx = gpx;
    std::sort(sortedGpx.begin(), sortedGpx.end(), byPosition);
    for (const std::string& path : {kml, geojson}) {
      std::vector<testing::TLonLat> read = OgrPositions(path);
      std::sort(read.begin(), read.end(), byPosition);
      ASSERT_EQ(read.size(), sortedGpx.size()) << path;
      for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(read[i].Longitude),
                    static_cast<double>(sortedGpx[i].Longitude), 5e-10)
            << path << " " << i;
        EXPECT_NEAR(static_cast<double>(read[i].Latitude),
                    static_cast<double>(sortedGpx[i].Latitude), 5e-10)
            << path << " " << i;
      }
    }

    const TCommandResult lint = RunCommand("xmllint --noout " + Quoted(kml));
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    const TCommandResult json = RunCommand("/usr/bin/python3 -m json.tool " + Quoted(geojson));
    EXPECT_EQ(json.ExitCode, 0) << json.Err;

    const TCommandResult babel =
        RunCommand("gpsbabel -i kml -f " + Quoted(kml) + " -o gpx -F -");
    ASSERT_EQ(babel.ExitCode, 0) << babel.Err;
    EXPECT_EQ(Occurrences(babel.Out, "<trk>"), entities.size());
    EXPECT_EQ(Occurrences(babel.Out, "<trkpt "), gpx.size());
    for (std::size_t i = 0; i < entities.size(); ++i)
      EXPECT_NE(
          babel.Out.find("<name>" + std::to_string(i) + " " + entities[i].Layer + "</name>"),
          std::string::npos)
          << entities[i].Layer;
  }
}

// The ezdxf drawing of every way to give a colour: indexes, by layer (a
// layer turned off too), a true colour beside an index, by block and by
// layer "0" in a block; the colours as ezdxf reads them
// (scripts/fixtures/make_colour_fixture.py), in GeoJSON's properties as
// GDAL reads them and in the KML Styles the Placemarks refer to.
TEST(EndToEnd, ColoursAsTheDrawingShowsThem) {
  std::vector<std::string> expected;
  {
    std::ifstream in(kFixtureDir + "colours.colours.txt");
    for (std::string line; std::getline(in, line);)
      if (line.size() == 7 && line.starts_with("#")) expected.push_back(line);
  }
  ASSERT_EQ(expected.size(), 8u);
  TempDir dir;
  const std::string drawing = kFixtureDir + "colours.dxf";
  for (const char* format : {"kml", "geojson"}) {
    const TCommandResult cli = RunCommand(CliCommand() + " --blocks -f " + format + " -o " +
                                          Quoted(dir.Path().string()) + " " + Quoted(drawing));
    EXPECT_EQ(cli.ExitCode, 0) << cli.Err;
  }

  const TCommandResult ogr =
      RunCommand("ogrinfo -ro -al -q " + Quoted(dir.File("colours.geojson")));
  ASSERT_EQ(ogr.ExitCode, 0) << ogr.Err;
  const std::regex property(R"re(colour \(String\) = (#[0-9a-f]{6}))re");
  std::vector<std::string> geojson;
  for (std::sregex_iterator match(ogr.Out.begin(), ogr.Out.end(), property), end; match != end;
       ++match)
    geojson.push_back((*match)[1].str());
  EXPECT_EQ(geojson, expected);

  // KML's aabbggrr turned to #rrggbb; a Placemark names a shared Style or has its own.
  const std::string kml = testing::ReadFileBytes(dir.File("colours.kml"));
  const auto rgb = [](const std::string& abgr) {
    return "#" + abgr.substr(6, 2) + abgr.substr(4, 2) + abgr.substr(2, 2);
  };
  std::map<std::string, std::string> styles;
  const std::regex style(R"re(<Style id="([^"]*)"><LineStyle><color>([0-9a-f]{8})<)re");
  for (std::sregex_iterator match(kml.begin(), kml.end(), style), end; match != end; ++match)
    styles[(*match)[1].str()] = rgb((*match)[2].str());
  // In the drawing's order, by the entity's number in the Placemark's name:
  // the Folders gather each layer's Placemarks.
  const std::regex placemark(
      R"re(<Placemark><name>([0-9]+) .*?(?:<styleUrl>#([^<]*)</styleUrl>|<Style><LineStyle><color>([0-9a-f]{8})<))re");
  std::map<int, std::string> placemarks;
  for (std::sregex_iterator match(kml.begin(), kml.end(), placemark), end; match != end;
       ++match)
    placemarks[std::stoi((*match)[1].str())] =
        (*match)[2].matched ? styles[(*match)[2].str()] : rgb((*match)[3].str());
  std::vector<std::string> inOrder;
  for (const auto& [index, colour] : placemarks) inOrder.push_back(colour);
  EXPECT_EQ(inOrder, expected);
}

}  // namespace
}  // namespace vectrail
