// The coordinate system as vectrail-cli finds it (auto, the default) or is
// told it, end to end: drawings of each kind, their positions as PROJ's
// cs2cs gives them, and the drawings that must be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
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
using testing::RunCommand;
using testing::RunCs2cs;
using testing::TCommandResult;
using testing::TempDir;
using testing::TPoint;
using testing::TrackPoints;

// One LWPOLYLINE through the points, as the drawing writes them. The k-th
// vertex's easting stands on line 10 + 4k.
std::string Drawing(const std::vector<std::string>& coordinates) {
  std::string text = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n" +
                     std::to_string(coordinates.size() / 2) + "\n";
  // The condition i + 1 < size leaves out a last easting without a northing, in step with the
  // integer division in the count: five strings give a count of 2 and two vertices. The numbers
  // are copied as text, so the messages can be expected to quote them as the table spells them.
  for (std::size_t i = 0; i + 1 < coordinates.size(); i += 2)
    text += "10\n" + coordinates[i] + "\n20\n" + coordinates[i + 1] + "\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

// The counts are fixed because Drawing writes exactly one LWPOLYLINE, whatever its number of
// vertices. A case's Status follows the full stop directly, which is why a Status that isn't empty
// begins with a space: "converted. (UTM zone 32)".
constexpr const char* kReady = "Ready. 0/1/0 POLYLINEs/LWPOLYLINEs/LINEs converted.";
// Ends the status of every refused case. The test checks the claim too, by reading the older
// output file back.
constexpr const char* kNothing = "; nothing was written.";
constexpr const char* kLocal =
    "the drawing has local coordinates, not map coordinates; choose the system with -s";
// Goes between kLocal and kNothing where all the vertices could be degrees, within 180 east or
// west and 90 north or south. The plan of 150 by 80 gets it, the plan of 200 by 100 doesn't.
constexpr const char* kOrDegrees = ", -s WGSGeo if the numbers are degrees";

// The table fills the fields by position, so a new field belongs at the end, with a default, or
// every row has to change. Converted decides which of the others count: a refused case leaves Proj
// and ProjPoints empty, and its tolerance is not read.
struct TSystemCase {
  const char* Name;
  // Goes into the shell command unquoted, so "-s UTM32" becomes two arguments and "" adds none.
  const char* Options;  // "" for auto by default
  // Easting and northing in turn, or longitude and latitude for degrees, with the zone number
  // still in front where the case has one.
  std::vector<std::string> Vertices;
  // Converted: the status after "Ready. 0/1/0 ... converted."; refused: the
  // whole status, "@" for the drawing's path.
  std::string Status;
  bool Converted;
  // Converted: cs2cs's source system, the grid points it takes, and how
  // close the output must be; "GK" compares the bytes with -s GK instead.
  std::string Proj;
  // The same vertices as cs2cs wants them, not as the drawing has them: 32512345.67 loses its zone
  // number and becomes 512345.67, and the degrees 9.5, 50.1 turn into 50.1, 9.5 for EPSG:4326.
  // There must be one point for each vertex, as the test compares the two lists by index. "GK"
  // cases leave it empty.
  std::vector<TPoint> ProjPoints;
  // The distance allowed for each point, a millimetre unless the row ends with another number, as
  // the Swiss grid's does.
  double ToleranceMetres = 0.001;
};

// Letters outside ASCII are written as UTF-8 bytes in hex escapes. Such an escape runs on as long
// as hex digits follow: \xBC before "ger" ends at the g, but before a letter from a to f the
// literal would have to be split.
const TSystemCase kCases[] = {
    {"UTM32, zone in front",
     "",
     {"32512345.67", "5500000", "32512400", "5500100"},
     " (UTM zone 32)",
     true,
     "EPSG:25832",
     {{512345.67, 5500000}, {512400, 5500100}}},
    {"UTM33, zone in front",
     "",
     {"33412345", "5800000", "33412400.5", "5800100"},
     " (UTM zone 33)",
     true,
     "EPSG:25833",
     {{412345, 5800000}, {412400.5, 5800100}}},
    // The Swiss polynomials stand about a metre from PROJ's rigorous way.
    {"Swiss grid",
     "",
     {"600000", "200000", "600100", "200100"},
     " (Swiss grid)",
     true,
     "EPSG:21781",
     {{600000, 200000}, {600100, 200100}},
     2.0},
    {"WGS84 degrees under -s WGSGeo",
     "-s WGSGeo",
     {"9.5", "50.1", "9.6", "50.2"},
     "",
     true,
     "EPSG:4326",
     {{50.1, 9.5}, {50.2, 9.6}}},
    {"Gauss-Kr\xC3\xBCger as with -s GK",
     "",
     {"3500000", "5500000", "3500100.25", "5500100"},
     "",
     true,
     "GK",
     {}},
    {"Gauss-Kr\xC3\xBCger with BETA2007 as with -s GK",
     "-d BETA2007",
     {"4500000", "5800000", "4500100.25", "5800100"},
     "",
     true,
     "GK",
     {}},
    {"6-digit UTM under -s UTM33",
     "-s UTM33",
     {"412345", "5800000", "412400.5", "5800100"},
     "",
     true,
     "EPSG:25833",
     {{412345, 5800000}, {412400.5, 5800100}}},
    // Local drawings of every size: only a drawing that says so is in
    // degrees.
    {"local coordinates",
     "",
     {"12.5", "100", "20", "200"},
     "Line 10 of @: 12.5 / 100: " + std::string(kLocal) + std::string(kNothing),
     false,
     {},
     {}},
    {"local plan of 1 by 1",
     "",
     {"0", "0", "1", "0", "1", "1", "0", "1"},
     "Line 10 of @: 0 / 0: " + std::string(kLocal) + kOrDegrees + kNothing,
     false,
     {},
     {}},
    {"local plan of 150 by 80",
     "",
     {"0", "0", "150", "0", "150", "80", "0", "80"},
     "Line 10 of @: 0 / 0: " + std::string(kLocal) + kOrDegrees + kNothing,
     false,
     {},
     {}},
    {"local plan of 200 by 100",
     "",
     {"0", "0", "200", "0", "200", "100", "0", "100"},
     "Line 10 of @: 0 / 0: " + std::string(kLocal) + kNothing,
     false,
     {},
     {}},
    {"local plan of negative numbers",
     "",
     {"-20.5", "-10", "-120", "-60", "-179.5", "-89.5"},
     "Line 10 of @: -20.5 / -10: " + std::string(kLocal) + kOrDegrees + kNothing,
     false,
     {},
     {}},
    {"a single vertex at 0 / 0",
     "",
     {"0", "0"},
     "Line 10 of @: 0 / 0: " + std::string(kLocal) + kOrDegrees + kNothing,
     false,
     {},
     {}},
    {"degrees from a GPS, not said to be degrees",
     "",
     {"9.5", "50.1", "9.6", "50.2"},
     "Line 10 of @: 9.5 / 50.1: " + std::string(kLocal) + kOrDegrees + kNothing,
     false,
     {},
     {}},
    {"Gauss-Kr\xC3\xBCger with a stray vertex at 0 / 0",
     "",
     {"3500000", "5500000", "0", "0", "3500100", "5500100"},
     "@ mixes coordinate systems: line 10 is Gauss-Kr\xC3\xBCger, line 14 (0 / 0) has local "
     "coordinates; choose the system by hand" +
         std::string(kNothing),
     false,
     {},
     {}},
    {"a stray vertex at 0 / 0 before Gauss-Kr\xC3\xBCger",
     "",
     {"0", "0", "3500000", "5500000", "3500100", "5500100"},
     "@ mixes coordinate systems: line 10 has local coordinates, line 14 (3500000 / 5500000) "
     "is Gauss-Kr\xC3\xBCger; choose the system by hand" +
         std::string(kNothing),
     false,
     {},
     {}},
    // cs2cs EPSG:32632 places 270 / 170 at 0.0015° N, 4.5137° E, within
    // the zone's area: only the zone's eastings refuse it.
    {"local plan under -s UTM32",
     "-s UTM32",
     {"270", "170", "730", "170", "730", "630", "270", "630"},
     "The vertex at line 10 of @, 270 / 170, has no position in the coordinate system UTM32 "
     "(its easting without the zone number, 270, lies outside the zone's eastings, 100,000 "
     "to 900,000 m); it fits no coordinate system (the drawing has local coordinates, not "
     "map coordinates)" +
         std::string(kNothing),
     false,
     {},
     {}},
    {"local plan of 150 by 80 under -s UTM32",
     "-s UTM32",
     {"0", "0", "150", "0", "150", "80", "0", "80"},
     "The vertex at line 10 of @, 0 / 0, has no position in the coordinate system UTM32 (its "
     "easting without the zone number, 0, lies outside the zone's eastings, 100,000 to "
     "900,000 m); it looks like local coordinates, or degrees: -s WGSGeo" +
         std::string(kNothing),
     false,
     {},
     {}},
    {"local plan of 150 by 80 under -s GK",
     "-s GK",
     {"0", "0", "150", "0", "150", "80", "0", "80"},
     "The vertex at line 10 of @, 0 / 0, has no position in the coordinate system GK (its "
     "area: 5\xC2\xB0 E to 16\xC2\xB0 E, 46.5\xC2\xB0 N to 56\xC2\xB0 N); it looks like "
     "local coordinates, or degrees: -s WGSGeo" +
         std::string(kNothing),
     false,
     {},
     {}},
    // Within UTM zone 32's area (2.785° E, cs2cs EPSG:25832), 450 km west
    // of its meridian.
    {"UTM easting far out of its zone",
     "",
     {"32050000", "5500000", "32512345", "5500000"},
     "The vertex at line 10 of @, 32050000 / 5500000, has no position in the coordinate "
     "system UTM32 (its easting without the zone number, 50000, lies outside the zone's "
     "eastings, 100,000 to 900,000 m)" +
         std::string(kNothing),
     false,
     {},
     {}},
    {"Gauss-Kr\xC3\xBCger and UTM",
     "",
     {"3500000", "5500000", "32512345", "5500000"},
     "@ mixes coordinate systems: line 10 is Gauss-Kr\xC3\xBCger, line 14 (32512345 / 5500000) "
     "is "
     "UTM zone 32 with the zone in front; choose the system by hand" +
         std::string(kNothing),
     false,
     {},
     {}},
    {"6-digit UTM under auto",
     "",
     {"412345", "5800000", "412400", "5800100"},
     "Line 10 of @: 412345 / 5800000: eastings of 6 digits are UTM without the zone number: "
     "choose UTM zone 32 or 33 (-s UTM32 / -s UTM33)" +
         std::string(kNothing),
     false,
     {},
     {}},
    // cs2cs EPSG:25832 puts it at 2.6460° E, in zone 31.
    {"negative UTM easting",
     "-s UTM32",
     {"512345", "5500000", "-1000", "5000000"},
     "The vertex at line 14 of @, -1000 / 5000000, has no position in the coordinate system "
     "UTM32 (its area: 0\xC2\xB0 to 18\xC2\xB0 E, 80\xC2\xB0 S to 84\xC2\xB0 N); it fits no "
     "coordinate system (the drawing has local coordinates, not map coordinates)" +
         std::string(kNothing),
     false,
     {},
     {}},
    // Strip 5 at 19.39° E (cs2cs with the seven parameters): Poland.
    {"Gauss-Kr\xC3\xBCger in Poland",
     "",
     {"5300000", "5800000", "5800000", "5800000"},
     "The vertex at line 14 of @, 5800000 / 5800000, has no position in the coordinate system "
     "GK "
     "(its area: 5\xC2\xB0 E to 16\xC2\xB0 E, 46.5\xC2\xB0 N to 56\xC2\xB0 N)" +
         std::string(kNothing),
     false,
     {},
     {}},
    {"UTM taken for Gauss-Kr\xC3\xBCger",
     "-s GK",
     {"32512345", "5500000", "32512400", "5500000"},
     "The vertex at line 10 of @, 32512345 / 5500000, has no position in the coordinate system "
     "GK "
     "(its area: 5\xC2\xB0 E to 16\xC2\xB0 E, 46.5\xC2\xB0 N to 56\xC2\xB0 N); it looks like "
     "UTM "
     "zone 32 with the zone in front: -s UTM32" +
         std::string(kNothing),
     false,
     {},
     {}},
    // Systems PROJ places: cs2cs takes the points in EPSG's order of the
    // axes, the drawing east first whatever that order.
    {"British National Grid through PROJ",
     "-s EPSG:27700",
     {"530000", "180000", "326000", "673000"},
     "",
     true,
     "EPSG:27700",
     {{530000, 180000}, {326000, 673000}}},
    {"Lithuania's grid, northing first in EPSG",
     "-s epsg:3346",
     {"582000", "6061000", "320000.5", "6180000"},
     "",
     true,
     "EPSG:3346",
     {{6061000, 582000}, {6180000, 320000.5}}},
    {"web Mercator",
     "-s EPSG:3857",
     {"1000000", "6000000", "-8238000", "4970000"},
     "",
     true,
     "EPSG:3857",
     {{1000000, 6000000}, {-8238000, 4970000}}},
    {"a vertex far outside a PROJ system's area",
     "-s EPSG:27700",
     {"530000", "180000", "2000000", "180000"},
     "The vertex at line 14 of @, 2000000 / 180000, has no position in the coordinate system "
     "EPSG:27700 (its area: 9\xC2\xB0 W to 2.01\xC2\xB0 E, 49.75\xC2\xB0 N to 61.01\xC2\xB0 N)"
     "; it fits no coordinate system (the drawing has local coordinates, not map "
     "coordinates)" +
         std::string(kNothing),
     false,
     {},
     {}},
};

// Puts the drawing's path in place of each "@", since the temporary directory is known only when
// the test runs. Every search starts again at the front of the text, so the path must hold no "@"
// of its own.
std::string Replaced(std::string text, const std::string& path) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, path);
  return text;
}

// A case ends in one of four ways: skipped, refused, compared with a second run under -s GK, or
// compared with cs2cs. EXPECT lets the remaining cases run after a failure, whereas a failed
// ASSERT ends the test for all of them.
TEST(SystemChoice, FoundOrGivenSystems) {
  for (const TSystemCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    // A directory for each case, so that no output of the case before can pass for this one's.
    TempDir dir;
    const std::string drawing = dir.Write("plan.dxf", Drawing(c.Vertices));
    const std::string output = dir.File("plan.gpx");
    // Serves both outcomes. A refused run must leave this text as it is, and a converted one must
    // replace it, or no track points would be found below.
    dir.Write("plan.gpx", "earlier run");
    // Without -f and -o the program writes GPX beside the drawing, which is the path in output.
    const TCommandResult cli =
        RunCommand(CliCommand() + " " + c.Options + " " + Quoted(drawing));
    // A failure goes to standard error alone.
    const std::string& told = cli.ExitCode == 0 ? cli.Out : cli.Err;
    // Just the first line is compared. Without a line end, find gives npos and substr keeps the
    // whole text.
    const std::string status = told.substr(0, told.find('\n'));
    // Another build (vectrail-cli.exe under Wine) may come without PROJ or
    // its grid.
    if (testing::CliCommandFromEnvironment() != nullptr &&
        (status.find("Cannot shift the datum with BETA2007") != std::string::npos ||
         status.find("Cannot place the drawing in EPSG:") != std::string::npos)) {
      std::cout << "Case skipped, the program has no PROJ or not its BETA2007 grid: " << status
                << "\n";
      // Goes on with the next case; GTEST_SKIP would leave the whole test. The vectrail-cli built
      // with the tests never gets here, so there the same message counts as a failure.
      continue;
    }
    if (!c.Converted) {
      // 1 stands for a drawing that was refused; a refused option, as in the --join test, gives 2.
      EXPECT_EQ(cli.ExitCode, 1);
      // The path can occur twice, once in front of every status and once for the "@" within it.
      EXPECT_EQ(status, drawing + ": " + Replaced(c.Status, drawing));
      EXPECT_EQ(testing::ReadFileBytes(output), "earlier run");
      continue;
    }
    // Stops here because the file would still hold the earlier run's text, and the comparisons
    // below would only add misleading failures.
    ASSERT_EQ(cli.ExitCode, 0) << cli.Out;
    EXPECT_EQ(status, drawing + ": " + kReady + c.Status);
    const std::string gpx = testing::ReadFileBytes(output);
    if (c.Proj == "GK") {
      // A folder of its own for the second run. Beside the drawing, a run that wrote nothing would
      // leave the first run's file to be compared with itself.
      const std::string gkDir = dir.File("gk");
      std::filesystem::create_directory(gkDir);
      // Options is passed again so that -d BETA2007 applies to both runs. This relies on "GK"
      // cases having no -s of their own.
      const TCommandResult gk = RunCommand(CliCommand() + " -s GK " + c.Options + " -o " +
                                           Quoted(gkDir) + " " + Quoted(drawing));
      // Equal output also means that a Gauss-Krüger system found by auto is reported just as a
      // given one, with no system named after the counts.
      EXPECT_EQ(gk.Out, cli.Out);
      EXPECT_EQ(testing::ReadFileBytes(gkDir + "/plan.gpx"), gpx);
      continue;
    }
    const std::vector<TPoint> expected = RunCs2cs(c.Proj, c.ProjPoints);
    const std::vector<TPoint> written = TrackPoints(gpx);
    // This check and the next keep the loop within both lists, and they make an empty answer from
    // cs2cs fail instead of passing with nothing compared.
    ASSERT_EQ(expected.size(), c.ProjPoints.size()) << "cs2cs (proj-bin) did not answer";
    ASSERT_EQ(written.size(), expected.size()) << gpx;
    for (std::size_t i = 0; i < written.size(); ++i)
      EXPECT_LE(Metres(written[i], expected[i]), c.ToleranceMetres) << i;
  }
}

}  // namespace
}  // namespace vectrail
