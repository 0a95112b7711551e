// Drawings that say where they lie, end to end through vectrail-cli: a
// GEODATA object in the drawing (made by ezdxf, its placing on the map grid
// ezdxf's own: scripts/fixtures/make_geodata_fixtures.py), a .prj beside it
// (as GDAL writes one for a shapefile), and PROJ's cs2cs for the positions.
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

// Both directories end in a slash, so a fixture's name is appended to them as it stands.
const std::string kGeodataDir = std::string(VECTRAIL_TEST_DATA_DIR) + "/geodata/";
const std::string kPrjDir = std::string(VECTRAIL_TEST_DATA_DIR) + "/prj/";
// The counts are those of the geodata fixtures: no POLYLINE, one LWPOLYLINE, one LINE. Tests that
// write their own drawing spell out their own counts.
constexpr const char* kReady = "Ready. 0/1/1 POLYLINEs/LWPOLYLINEs/LINEs converted.";

// Runs vectrail-cli in `dir` on the drawing `name` there.
TCommandResult Convert(const TempDir& dir, const std::string& name,
                       const std::string& options = "") {
  // `options` goes in unquoted, so one string may carry several arguments, as "-s UTM32
  // --control=..." does. The two paths are quoted. With -o naming the directory itself, the GPX
  // file lands beside the drawing under the drawing's stem: plan.dxf gives plan.gpx.
  return RunCommand(CliCommand() + " " + options + " -o " + Quoted(dir.Path().string()) + " " +
                    Quoted(dir.File(name)));
}

// ezdxf's grid points of the fixture's vertices, in the order the GPX file
// has them: the closed polyline's four and its first again, then the line's
// two (the reference's last two).
std::vector<TPoint> ReferenceGridPoints(const std::string& drawing) {
  // A file that cannot be opened makes the first getline fail and leaves the result empty; it is
  // the caller's check on the number of points that then fails.
  std::ifstream reference(kGeodataDir + "geodata.reference.txt");
  std::vector<TPoint> points;
  for (std::string line; std::getline(reference, line);) {
    std::istringstream fields(line);
    std::string file;
    int code = 0;
    double x = 0, y = 0, east = 0, north = 0;
    // The fields are read in order, so the code and the drawing's own x and y must be parsed to
    // reach the grid point, though they are not used here.
    fields >> file >> code >> x >> y >> east >> north;
    if (file == drawing) points.push_back({east, north});
  }
  // A copy of the first vertex goes in at index 4: a b c d e f becomes a b c d a e f, seven
  // points. The check for six keeps begin() + 4 in range; another count is returned as it is, so
  // that the caller's comparison with seven fails.
  if (points.size() == 6) points.insert(points.begin() + 4, points[0]);
  return points;
}

// One LWPOLYLINE through the points.
std::string LwPolyline(const std::vector<TPoint>& points) {
  std::ostringstream text;
  // 17 significant digits bring a double back exactly. The stream's default of six would write
  // 5933000.25 as 5.933e+06 and move the point by a quarter of a metre.
  text.precision(17);
  // No closed flag (group 70) is written: a ring has to repeat its first point in `points`, as
  // ReferenceGridPoints does, and then gives as many track points as it was given. The end of file
  // is left to the caller, who may want more sections first.
  text << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n" << points.size() << "\n";
  for (const TPoint& point : points) text << "10\n" << point.X << "\n20\n" << point.Y << "\n";
  text << "0\nENDSEC\n";
  return text.str();
}

// The OBJECTS section with one GEODATA object: `groups` between its handle
// and the definition, the definition naming `epsg` (none for 0) and the
// system `name`.
std::string Objects(const std::string& groups, int epsg, const std::string& name) {
  // ^J is how DXF writes a line feed inside a string, so the XML stays within the value line of
  // its group.
  std::string definition =
      "<?xml version=\"1.0\"?>^J<Dictionary version=\"1.0\">^J"
      "<ProjectedCoordinateSystem id=\"" +
      name + "\">^J</ProjectedCoordinateSystem>^J";
  // The alias is what ties the definition to an EPSG code. Without it the system's name is all
  // that a reader has to go by.
  if (epsg != 0)
    definition += "<Alias id=\"" + std::to_string(epsg) +
                  "\" type=\"CoordinateSystem\">^J<ObjectId>" + name +
                  "</ObjectId>^J<Namespace>EPSG Code</Namespace>^J</Alias>^J";
  definition += "</Dictionary>";
  // The dictionary entry and the object share the handle 1A. The definition is cut after 40
  // characters, inside the word "version" of its Dictionary tag, so it makes sense only when the
  // 303 and 301 parts are joined in order without a gap. `groups` comes after the version, 90/3,
  // so a 90 in it states the version a second time, which the refusal test uses.
  return "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n3\nACAD_GEOGRAPHICDATA\n350\n1A\n"
         "0\nGEODATA\n5\n1A\n100\nAcDbGeoData\n90\n3\n" +
         groups + "303\n" + definition.substr(0, 40) + "\n301\n" + definition.substr(40) +
         "\n0\nENDSEC\n";
}

// A local grid of the default kind: design point 0/0 at 565000/5933000,
// north up, metres.
constexpr const char* kLocalGrid =
    "70\n1\n10\n0.0\n20\n0.0\n30\n0.0\n11\n565000.0\n21\n5933000.0\n31\n0.0\n40\n1.0\n"
    "91\n6\n41\n1.0\n92\n6\n210\n0.0\n220\n0.0\n230\n1.0\n12\n0.0\n22\n1.0\n95\n1\n141\n1.0\n"
    "294\n0\n";

// Each fixture is converted by its GEODATA alone, with no -s, and the track is held against
// ezdxf's grid points turned into positions by another route. An error in the placing or in the
// choice of system shows as a distance.
TEST(DrawingStatement, GeodataPlacesTheDrawingAsEzdxfAndProjDo) {
  struct TCase {
    // The stem alone: the test adds .dxf for the fixture and .gpx for the result.
    const char* Drawing;
    const char* Words;  // in the Ready status's parentheses
    const char* Proj;   // cs2cs's source; "GK": as -s GK places ezdxf's grid points
    double ToleranceMetres;
  };
  const TCase cases[] = {
      {"geodata_25832_m_0", "UTM zone 32, placed by its GEODATA", "EPSG:25832", 0.001},
      {"geodata_25832_mm_30", "UTM zone 32, placed by its GEODATA", "EPSG:25832", 0.001},
      {"geodata_27700_in_-120", "EPSG:27700, placed by its GEODATA", "EPSG:27700", 0.001},
      {"geodata_31467_m_30", "Gauss-Kr\xC3\xBCger, placed by its GEODATA", "GK", 0.002},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Drawing);
    const TempDir dir;
    const std::string name = std::string(c.Drawing) + ".dxf";
    // The copy lies alone in a new directory, so no .prj beside it has a say, and the output does
    // not go into the test data.
    std::filesystem::copy_file(kGeodataDir + name, dir.File(name));
    const TCommandResult run = Convert(dir, name);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, dir.File(name) + ": " + kReady + " (" + c.Words + ")\n");
    const std::vector<TPoint> written =
        TrackPoints(ReadFileBytes(dir.File(std::string(c.Drawing) + ".gpx")));
    const std::vector<TPoint> grid = ReferenceGridPoints(name);
    std::vector<TPoint> expected;
    // Here the expected positions come from vectrail itself: the grid points are written as a
    // plain drawing and converted with -s GK. This case therefore tests the placing by the
    // GEODATA, not the Gauss-Krüger conversion, which both sides share.
    if (std::string(c.Proj) == "GK") {
      dir.Write("grid.dxf", LwPolyline(grid) + "0\nEOF\n");
      ASSERT_EQ(Convert(dir, "grid.dxf", "-s GK").ExitCode, 0);
      expected = TrackPoints(ReadFileBytes(dir.File("grid.gpx")));
    } else {
      // For the EPSG systems the expected positions are PROJ's and owe nothing to vectrail.
      expected = RunCs2cs(c.Proj, grid);
    }
    // Both sizes are asserted before the loop, which indexes the two vectors with one counter.
    // Seven is the closed ring's five points and the line's two.
    ASSERT_EQ(written.size(), 7u);
    ASSERT_EQ(expected.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i)
      EXPECT_LT(Metres(written[i], expected[i]), c.ToleranceMetres) << "vertex " << i;
  }
}

// `groups` without `part`, which it holds.
std::string Without(const std::string& groups, const std::string& part) {
  std::string left = groups;
  // This is a plain text search that takes the first hit and knows nothing of groups: "10\n0.0\n"
  // would also match the end of "210\n0.0\n". A `part` must be long enough for its first hit to be
  // the group meant.
  const std::size_t at = left.find(part);
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a function
  // that returns a string. A missing part fails the test, and the groups come back unchanged.
  EXPECT_NE(at, std::string::npos) << part;
  if (at != std::string::npos) left.erase(at, part.size());
  return left;
}

// Each case spoils one thing about the GEODATA and expects the whole message, with its reason, on
// the error output. A drawing whose placing is in doubt is refused, not converted by a guess.
TEST(DrawingStatement, GeodataThatCannotPlaceTheDrawingRefusesIt) {
  // A line from 0/0 to 10/10, numbers that are local and name no map system of their own.
  constexpr const char* kEntities =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n";
  struct TCase {
    const char* Name;
    std::string Drawing;
    const char* Why;
  };
  // kLocalGrid + 5 skips the five characters of "70\n1\n", so that coordinate type 2 can stand in
  // their place. The replaced unit scales go to the end of the groups, whose order does not matter
  // here. 1e-300 and 2e6 lie on either side of the permitted range. The name "X" plays no part
  // where a code is given; with code 0 the message has to quote the name.
  const TCase cases[] = {
      {"geographic system", ReadFileBytes(kGeodataDir + "geodata_4326.dxf"),
       "it names EPSG:4326, a geographic system, in which no local grid is placed"},
      {"projected grid",
       kEntities + Objects(std::string("70\n2\n") + (kLocalGrid + 5), 25832, "X") + "0\nEOF\n",
       "it places the drawing as a projected grid (coordinate type 2), not as a local grid"},
      {"a name without a code",
       kEntities + Objects(kLocalGrid, 0, "SOMEWHERE.Grid") + "0\nEOF\n",
       "it names the coordinate system \"SOMEWHERE.Grid\" without an EPSG code, and vectrail "
       "does not know it"},
      {"the first version",
       kEntities + Objects(std::string("90\n1\n") + kLocalGrid, 25832, "X") + "0\nEOF\n",
       "it is of the GEODATA's first version (AutoCAD 2009), which is not read"},
      {"a unit scale of 1e-300",
       kEntities + Objects(Without(kLocalGrid, "40\n1.0\n") + "40\n1e-300\n", 25832, "X") +
           "0\nEOF\n",
       "its unit scale, 1e-300, lies outside the 1e-06 to 1e+06 that a drawing may have"},
      {"a unit scale of 2e6",
       kEntities + Objects(Without(kLocalGrid, "40\n1.0\n") + "40\n2e6\n", 25832, "X") +
           "0\nEOF\n",
       "its unit scale, 2e+06, lies outside the 1e-06 to 1e+06 that a drawing may have"},
      {"no design point",
       kEntities + Objects(Without(kLocalGrid, "10\n0.0\n20\n0.0\n"), 25832, "X") + "0\nEOF\n",
       "it lacks its design point (groups 10 and 20)"},
      {"no north direction's Y",
       kEntities + Objects(Without(kLocalGrid, "22\n1.0\n"), 25832, "X") + "0\nEOF\n",
       "it lacks its north direction (groups 12 and 22)"},
      {"no reference point and no north direction",
       kEntities +
           Objects(Without(Without(kLocalGrid, "11\n565000.0\n21\n5933000.0\n"),
                           "12\n0.0\n22\n1.0\n"),
                   25832, "X") +
           "0\nEOF\n",
       "it lacks its reference point (groups 11 and 21) and its north direction (groups 12 "
       "and 22)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TempDir dir;
    dir.Write("plan.dxf", c.Drawing);
    const TCommandResult run = Convert(dir, "plan.dxf");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, dir.File("plan.dxf") + ": The GEODATA of " + dir.File("plan.dxf") +
                           " cannot place it: " + c.Why +
                           "; choose the system with -s; nothing was written.\n");
    // A refusal must leave no GPX file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("plan.gpx")));
  }
}

// Only an object of that name is one: not the class of the CLASSES section,
// not a text that says GEODATA; and a drawing with CR LF line ends is read
// alike.
TEST(DrawingStatement, GeodataIsFoundAsAnObjectOnly) {
  // In this section GEODATA is the value of a group 1, the class's name. An object's type is the
  // value of a group 0.
  const std::string classes =
      "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nGEODATA\n2\nAcDbGeoData\n0\nENDSEC\n";
  const std::string entities =
      "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nGEODATA\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n"
      "0\nENDSEC\n";
  // Both false leads come before the real object, so a search that stopped at the first line
  // reading GEODATA would end in the CLASSES section.
  std::string withObject = classes + entities + Objects(kLocalGrid, 25832, "X") + "0\nEOF\n";
  std::string crlf;
  // Every LF becomes CR LF, so each group code and value now has a CR at its end that the reader
  // must drop before it compares or parses.
  for (const char c : withObject) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const TempDir dir;
  dir.Write("plan.dxf", crlf);
  TCommandResult run = Convert(dir, "plan.dxf");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("(UTM zone 32, placed by its GEODATA)"), std::string::npos) << run.Out;
  const std::vector<TPoint> written = TrackPoints(ReadFileBytes(dir.File("plan.gpx")));
  // The local grid adds its reference point to the drawing's numbers: 0/0 lies at 565000/5933000,
  // and 10/10 at 565010/5933010.
  const std::vector<TPoint> expected =
      RunCs2cs("EPSG:25832", {{565000.0, 5933000.0}, {565010.0, 5933010.0}});
  ASSERT_EQ(written.size(), 2u);
  ASSERT_EQ(expected.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(Metres(written[i], expected[i]), 0.001);

  // Without the object the drawing is local.
  dir.Write("plan.dxf", classes + entities + "0\nEOF\n");
  run = Convert(dir, "plan.dxf");
  EXPECT_EQ(run.ExitCode, 1);
  // The refusal must not speak of a GEODATA, which would mean that the class or the text had been
  // taken for an object.
  EXPECT_EQ(run.Err.find("GEODATA"), std::string::npos) << run.Err;
}

// The drawing's lines that are "GEODATA", from 1.
std::vector<int> GeodataLines(const std::string& drawing) {
  std::vector<int> lines;
  std::istringstream in(drawing);
  int number = 0;
  // The whole line must match, so AcDbGeoData and ACAD_GEOGRAPHICDATA do not count; a line ending
  // in CR would not match either. The number is that of the type's name, one below its group code
  // 0, and the program's message counts the same way.
  for (std::string line; std::getline(in, line);)
    if (++number, line == "GEODATA") lines.push_back(number);
  return lines;
}

// Two objects in one OBJECTS section: the second object put before the
// first section's end.
std::string TwoObjects(const std::string& first, const std::string& second) {
  const std::string end = "0\nENDSEC\n";
  // The second object is taken from its own group 0 up to its section's end, leaving its section
  // head and dictionary behind. Both objects thus carry the handle 1A, which the first dictionary
  // names once.
  const std::string secondObject = second.substr(
      second.find("0\nGEODATA\n"), second.size() - end.size() - second.find("0\nGEODATA\n"));
  return first.substr(0, first.size() - end.size()) + secondObject + end;
}

// Every GEODATA of a drawing is used or named: a second one that places it
// otherwise refuses it naming both; one alike changes nothing.
TEST(DrawingStatement, TwoGeodataThatDifferRefuseTheDrawing) {
  const std::string entities =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n";
  const TempDir dir;
  const std::string alike =
      entities + TwoObjects(Objects(kLocalGrid, 25832, "X"), Objects(kLocalGrid, 25832, "X")) +
      "0\nEOF\n";
  dir.Write("plan.dxf", alike);
  TCommandResult run = Convert(dir, "plan.dxf");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("(UTM zone 32, placed by its GEODATA)"), std::string::npos) << run.Out;

  // The two objects have the same groups and differ in the definition alone, 25832 against 25833:
  // another system by itself counts as another placing.
  const std::string differing =
      entities + TwoObjects(Objects(kLocalGrid, 25832, "X"), Objects(kLocalGrid, 25833, "Y")) +
      "0\nEOF\n";
  // The line numbers are taken from the text itself, so the expected message stays right when the
  // helpers above change.
  const std::vector<int> lines = GeodataLines(differing);
  ASSERT_EQ(lines.size(), 2u);
  // The first run wrote this file. Left in place, it would make the check at the end fail whatever
  // the second run did.
  std::filesystem::remove(dir.File("plan.gpx"));
  dir.Write("plan.dxf", differing);
  run = Convert(dir, "plan.dxf");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.File("plan.dxf") + ": " + dir.File("plan.dxf") +
                         " holds two GEODATA objects that place it differently, at lines " +
                         std::to_string(lines[0]) + " and " + std::to_string(lines[1]) +
                         "; remove the one that is wrong, or choose the system with -s; "
                         "nothing was written.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("plan.gpx")));
}

// A GEODATA where the drawing's head gives no sign of one (its CLASSES
// section does not list the class, or its version is older than AutoCAD
// 2007's) places the drawing all the same, or is named as not used.
TEST(DrawingStatement, GeodataTheHeadGivesNoSignOfIsUsedOrNamed) {
  // A CLASSES section that is there but lists some other class, unlike a drawing that has no such
  // section.
  const std::string otherClasses =
      "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nACDBPLACEHOLDER\n2\nAcDbPlaceHolder\n0\n"
      "ENDSEC\n";
  // AC1015 is the version mark of AutoCAD 2000.
  const std::string oldHeader = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
  const std::string local =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n";
  // UTM with the zone in front; its GEODATA puts the design point 100 m
  // east of where the numbers say.
  const std::string utm =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n32565000\n20\n5933000\n11\n32565010\n21\n"
      "5933010\n0\nENDSEC\n";
  // The design point is the line's first vertex, 32565000/5933000, and it is placed at easting
  // 565100. A run that uses the GEODATA thus starts at 565100, and one that reads the zone from
  // the number starts at 565000: 100 m apart, against a tolerance of 1 mm.
  const std::string shifted =
      "70\n1\n10\n32565000\n20\n5933000\n30\n0.0\n11\n565100.0\n21\n5933000.0\n31\n0.0\n"
      "40\n1.0\n91\n6\n41\n1.0\n92\n6\n210\n0.0\n220\n0.0\n230\n1.0\n12\n0.0\n22\n"
      "1.0\n95\n1\n141\n1.0\n294\n0\n";
  struct TCase {
    const char* Name;
    std::string Drawing;
    const char* Options;
    // With its parentheses, unlike the Words of the other tests.
    const char* Words;
    std::vector<TPoint> Grid;  // where the line's points lie in EPSG:25832
  };
  // The last two cases share one drawing and differ in -s UTM32 alone. With it the leading 32 is
  // read as the zone, 32565000 becomes 565000, and the output must say that the GEODATA was passed
  // over.
  const TCase cases[] = {
      {"local, other classes listed",
       otherClasses + local + Objects(kLocalGrid, 25832, "X") + "0\nEOF\n",
       "",
       "(UTM zone 32, placed by its GEODATA)",
       {{565000, 5933000}, {565010, 5933010}}},
      {"local, an older version",
       oldHeader + local + Objects(kLocalGrid, 25832, "X") + "0\nEOF\n",
       "",
       "(UTM zone 32, placed by its GEODATA)",
       {{565000, 5933000}, {565010, 5933010}}},
      {"map numbers, an older version",
       oldHeader + utm + Objects(shifted, 25832, "X") + "0\nEOF\n",
       "",
       "(UTM zone 32, placed by its GEODATA)",
       {{565100, 5933000}, {565110, 5933010}}},
      {"map numbers, the system chosen by hand",
       oldHeader + utm + Objects(shifted, 25832, "X") + "0\nEOF\n",
       "-s UTM32",
       "(its GEODATA was not used: the system was chosen by hand)",
       {{565000, 5933000}, {565010, 5933010}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TempDir dir;
    dir.Write("plan.dxf", c.Drawing);
    const TCommandResult run = Convert(dir, "plan.dxf", c.Options);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, dir.File("plan.dxf") +
                           ": Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted. " + c.Words +
                           "\n");
    const std::vector<TPoint> written = TrackPoints(ReadFileBytes(dir.File("plan.gpx")));
    const std::vector<TPoint> expected = RunCs2cs("EPSG:25832", c.Grid);
    ASSERT_EQ(written.size(), 2u);
    ASSERT_EQ(expected.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(Metres(written[i], expected[i]), 0.001);
  }
}

// The same line is converted once without any statement and then with a GEODATA, a .prj or both
// beside it. A system chosen by hand must give the same track each time and name what it left
// unused.
TEST(DrawingStatement, SystemChosenByHandLeavesGeodataAndPrjUnused) {
  const std::string entities =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n32565000\n20\n5933000\n"
      "10\n32565100\n20\n5933100\n0\nENDSEC\n";
  const TempDir dir;
  dir.Write("plain.dxf", entities + "0\nEOF\n");
  // Asserted, because the GPX file of this run is what the cases below are compared with.
  ASSERT_EQ(Convert(dir, "plain.dxf", "-s UTM32").ExitCode, 0);
  struct TCase {
    const char* Name;
    bool Geodata, Prj;
    const char* Words;
  };
  // Both statements name zone 33 while the command chooses UTM32, so using either one would change
  // the track and not merely the words.
  const TCase cases[] = {
      {"GEODATA", true, false, "its GEODATA was not used: the system was chosen by hand"},
      {".prj", false, true, "plan.prj was not used: the system was chosen by hand"},
      {"both", true, true,
       "its GEODATA and plan.prj were not used: the system was chosen by hand"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one directory. Without this the .prj of one case would still lie beside the
    // next drawing, and copy_file, which does not overwrite by default, would fail in the third.
    // Removing a file that is not there is no error.
    std::filesystem::remove(dir.File("plan.prj"));
    dir.Write("plan.dxf",
              entities + (c.Geodata ? Objects(kLocalGrid, 25833, "X") : "") + "0\nEOF\n");
    if (c.Prj) std::filesystem::copy_file(kPrjDir + "EPSG_25833.prj", dir.File("plan.prj"));
    const TCommandResult run = Convert(dir, "plan.dxf", "-s UTM32");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, dir.File("plan.dxf") +
                           ": Ready. 0/1/0 POLYLINEs/LWPOLYLINEs/LINEs "
                           "converted. (" +
                           c.Words + ")\n");
    const std::string plain = ReadFileBytes(dir.File("plain.gpx"));
    const std::string gpx = ReadFileBytes(dir.File("plan.gpx"));
    // Compared as text from the first <trk> on, so the positions must agree to the last digit
    // written; whatever stands before the tracks is left out of the comparison. A file without a
    // track makes substr throw, which fails the test too.
    EXPECT_EQ(gpx.substr(gpx.find("<trk>")), plain.substr(plain.find("<trk>")));
  }
}

TEST(DrawingStatement, PrjBesideTheDrawingNamesItsSystem) {
  // These eastings have no zone in front and fit zone 32 as well as zone 33. The .prj alone
  // decides between them, which is why two cases share this drawing.
  const std::string utmNumbers =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n565000\n20\n5933000\n"
      "10\n565100.5\n20\n5933100\n0\nENDSEC\n0\nEOF\n";
  // X is the longitude and Y the latitude: 9.5° E, 50.1° N.
  const std::string degrees =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n9.5\n20\n50.1\n"
      "10\n9.6\n20\n50.2\n0\nENDSEC\n0\nEOF\n";
  struct TCase {
    const char* Prj;
    std::string Drawing;
    const char* Words;
    const char* Proj;  // cs2cs's source for the points
    std::vector<TPoint> Points;
  };
  // The points for EPSG:4326 are turned round against the drawing, 50.1 before 9.5, because PROJ
  // takes that system's axes in the order of its definition, latitude first.
  const TCase cases[] = {
      {"EPSG_25832.prj",
       utmNumbers,
       "UTM zone 32, from plan.prj",
       "EPSG:25832",
       {{565000, 5933000}, {565100.5, 5933100}}},
      {"EPSG_25833.prj",
       utmNumbers,
       "UTM zone 33, from plan.prj",
       "EPSG:25833",
       {{565000, 5933000}, {565100.5, 5933100}}},
      {"EPSG_4326.prj",
       degrees,
       "WGS84 degrees, from plan.prj",
       "EPSG:4326",
       {{50.1, 9.5}, {50.2, 9.6}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Prj);
    const TempDir dir;
    dir.Write("plan.dxf", c.Drawing);
    // The file is found by its name alone: it shares the drawing's stem, and no option points to
    // it.
    std::filesystem::copy_file(kPrjDir + c.Prj, dir.File("plan.prj"));
    const TCommandResult run = Convert(dir, "plan.dxf");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, dir.File("plan.dxf") +
                           ": Ready. 0/1/0 POLYLINEs/LWPOLYLINEs/LINEs converted. (" + c.Words +
                           ")\n");
    const std::vector<TPoint> written = TrackPoints(ReadFileBytes(dir.File("plan.gpx")));
    const std::vector<TPoint> expected = RunCs2cs(c.Proj, c.Points);
    ASSERT_EQ(written.size(), 2u);
    ASSERT_EQ(expected.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(Metres(written[i], expected[i]), 0.001);
  }
}

// A .prj that is there but of no use stops the conversion and is not passed over in silence. The
// status has to say what the file holds, so that the user can mend it, remove it or choose a
// system with -s.
TEST(DrawingStatement, PrjThatCannotBeUsedRefusesTheDrawing) {
  struct TCase {
    const char* Name;
    std::string Drawing;
    std::string Prj;
    std::string Status;  // after "<drawing>: "; "@" for the drawing's path
  };
  const std::string local =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n0\nEOF\n";
  // In the fourth case both statements can be read but name different zones, and neither is
  // preferred. The last file is the 8 characters of PROJCS[" and 1048576 spaces, 1048584 bytes in
  // all, which is past the 1 MiB limit.
  const TCase cases[] = {
      {"no definition", local, "hello",
       "plan.prj beside @ cannot be used: it holds no coordinate system definition (WKT); "
       "correct or remove it, or choose the system with -s; nothing was written."},
      // What PROJ reads them as.
      {"vertical", local, ReadFileBytes(kPrjDir + "EPSG_5783.prj"),
       "plan.prj beside @ cannot be used: it holds the vertical coordinate system \"DHHN92 "
       "height\", of heights alone, not a projected or geographic system that places the "
       "drawing's "
       "points: put the .prj of the map system there; correct or remove it, or choose the "
       "system with -s; nothing was written."},
      {"compound", local, ReadFileBytes(kPrjDir + "EPSG_5555.prj"),
       "plan.prj beside @ cannot be used: it holds the compound coordinate system \"ETRS89 / "
       "UTM zone 32N + DHHN92 height\", a map system and heights in one, not a projected or "
       "geographic system alone: keep only its map system (its PROJCS or GEOGCS) in it; "
       "correct or remove it, or choose the system with -s; nothing was written."},
      {"contradicts the GEODATA", ReadFileBytes(kGeodataDir + "geodata_25832_m_0.dxf"),
       ReadFileBytes(kPrjDir + "EPSG_25833.prj"),
       "plan.prj names UTM zone 33, but the GEODATA of @ names UTM zone 32; remove the one "
       "that is wrong, or choose the system with -s; nothing was written."},
      // One line a byte over the cap: refused for its size, not read whole.
      {"larger than its cap", local, "PROJCS[\"" + std::string(1 << 20, ' '),
       "plan.prj beside @ cannot be used: it holds more than 1 MiB, far more than a "
       "coordinate system definition takes; correct or remove it, or choose the system with "
       "-s; nothing was written."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TempDir dir;
    dir.Write("plan.dxf", c.Drawing);
    dir.Write("plan.prj", c.Prj);
    const TCommandResult run = Convert(dir, "plan.dxf");
    EXPECT_EQ(run.ExitCode, 1);
    std::string status = c.Status;
    // The drawing's path is known only once the temporary directory exists, hence the placeholder.
    // Each status must hold exactly one "@": replace puts in the first alone, and throws if there
    // is none.
    status.replace(status.find('@'), 1, dir.File("plan.dxf"));
    EXPECT_EQ(run.Err, dir.File("plan.dxf") + ": " + status + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("plan.gpx")));
  }
}

// A vertex that the system gives no position, told with what moved it
// there before the system: control points or a GEODATA. The map points lie
// at northing 9,900,000 m, some 89° N, beyond UTM zone 32's area (84° N);
// an EPSG:3857 easting of 3e7 lies beyond its ±π·6378137 m, where PROJ
// would wrap the longitude (cs2cs: 90.505° W).
TEST(DrawingStatement, NoPositionSaysWhatPlacedTheVertex) {
  // The eighth line is the value of the first group 10, the X of the start point, and so the line
  // that the messages name. A drawing in this test that began otherwise would need another number.
  constexpr const char* kLine =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n";
  struct TCase {
    const char* Name;
    std::string Drawing;
    std::string WorldFile;  // beside it; empty: none
    std::string Options;
    std::string
        Before;  // the status up to " (its area: ", after "<drawing>: "; "@": the drawing
    std::string After;  // from its closing ")"
  };
  // The control points shift 0/0 to 491000/9900000 without turning or scaling. The GEODATA case
  // moves the reference point's northing from 5933000 to 9933000. In the last case nothing moved
  // the vertex, so the message gives one pair of numbers, not two, and blames local coordinates
  // instead of a placing; 30000000 exceeds the limit of about 20037508.
  const TCase cases[] = {
      {"world file", kLine + std::string("0\nEOF\n"),
       "0,0 491000,9900000\n10,0 491010,9900000\n", "-s UTM32",
       "The vertex at line 8 of @, 0 / 0, placed by the control points of plan.wld at 491000 / "
       "9900000, has no position in the coordinate system UTM32",
       "); check the control points of plan.wld and the system; nothing was written.\n"},
      {"control points given by hand", kLine + std::string("0\nEOF\n"), "",
       "-s UTM32 --control=0,0=491000,9900000 --control=10,0=491010,9900000",
       "The vertex at line 8 of @, 0 / 0, placed by the control points given with --control at "
       "491000 / 9900000, has no position in the coordinate system UTM32",
       "); check the control points given with --control and the system; nothing was "
       "written.\n"},
      {"GEODATA",
       kLine + Objects(Without(kLocalGrid, "21\n5933000.0\n") + "21\n9933000.0\n", 25832, "X") +
           "0\nEOF\n",
       "", "",
       "The vertex at line 8 of @, 0 / 0, placed by its GEODATA at 565000 / 9933000, has no "
       "position in the coordinate system EPSG:25832",
       "); check its GEODATA and the system; nothing was written.\n"},
      {"EPSG:3857 beyond its eastings",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n30000000\n20\n1000000\n11\n10\n21\n0\n0\nENDSEC\n"
       "0\nEOF\n",
       "", "-s EPSG:3857",
       "The vertex at line 8 of @, 30000000 / 1000000, has no position in the coordinate "
       "system "
       "EPSG:3857",
       "); it fits no coordinate system (the drawing has local coordinates, not map "
       "coordinates); nothing was written.\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TempDir dir;
    dir.Write("plan.dxf", c.Drawing);
    // An empty text means that no file is written at all, which is not the same as an empty
    // plan.wld. Where there is one, it is picked up by its name, without an option.
    if (!c.WorldFile.empty()) dir.Write("plan.wld", c.WorldFile);
    const TCommandResult run = Convert(dir, "plan.dxf", c.Options);
    EXPECT_EQ(run.ExitCode, 1);
    std::string before = dir.File("plan.dxf") + ": " + c.Before + " (its area: ";
    before.replace(before.find('@'), 1, dir.File("plan.dxf"));
    // The message is checked from both ends, leaving open how the system's area between them is
    // worded.
    EXPECT_TRUE(run.Err.starts_with(before)) << run.Err;
    EXPECT_TRUE(run.Err.ends_with(c.After)) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("plan.gpx")));
  }
}

}  // namespace
}  // namespace vectrail
