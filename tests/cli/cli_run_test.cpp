// The built vectrail-cli run as a user runs it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/run_command.h"
#include "support/line_drawing.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::CliCommand;
using testing::Quoted;
using testing::RunCommand;
using testing::TempDir;

using testing::kLineDrawing;
using testing::kReadyOneLine;

// Why no pseudo-terminal opens here (a container without /dev/pts);
// empty where one does.
std::string NoPseudoTerminal() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return std::string("posix_openpt: ") + std::strerror(errno);
  std::string reason;
  const char* slaveName = nullptr;
  if (grantpt(master) != 0 || unlockpt(master) != 0 ||
      (slaveName = ptsname(master)) == nullptr) {
    reason = std::string("pseudo-terminal setup: ") + std::strerror(errno);
  } else if (const int slave = open(slaveName, O_RDWR | O_NOCTTY); slave < 0) {
    reason = std::string("open ") + slaveName + ": " + std::strerror(errno);
  } else {
    close(slave);
  }
  close(master);
  return reason;
}

testing::TCommandResult Cli(const std::string& arguments) {
  return RunCommand(CliCommand() + " " + arguments);
}

TEST(CliRun, ConvertsEveryDrawing) {
  TempDir dir;
  const std::string a = dir.Write("a.dxf", kLineDrawing);
  const std::string b = dir.Write("b.dxf", kLineDrawing);
  const testing::TCommandResult run = Cli("-f osm -n " + Quoted(a) + " " + Quoted(b));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, a + ": " + kReadyOneLine + "\n" + b + ": " + kReadyOneLine + "\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(std::filesystem::exists(dir.File("a.osm")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("b.osm")));
}

TEST(CliRun, SaysThatALineWithoutItsCoordinatesIsLeftOut) {
  TempDir dir;
  const std::string drawing = dir.Write("a.dxf", testing::kLineWithoutCoordinatesDrawing);
  const testing::TCommandResult run = Cli(Quoted(drawing));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, drawing + ": " + testing::kReadyLineWithoutCoordinates + "\n");
  EXPECT_EQ(run.Err, "");
}

// An entity without its position is neither placed at 0/0 (which has no
// position in Gauss-Krüger, and failed the run) nor lost: the status
// counts it, at its line.
TEST(CliRun, CountsEachEntityWithoutItsPosition) {
  struct TCase {
    const char* Option;
    const char* Entity;  // its groups, at line 6 of the drawing
    const char* LeftOut;
  };
  const TCase cases[] = {
      {"--texts", "0\nTEXT\n20\n5500000\n1\nA\n", "1 TEXT without its position (line 6)"},
      {"--texts", "0\nMTEXT\n1\nA\n", "1 MTEXT without its position (line 6)"},
      {"--points", "0\nINSERT\n2\nP\n66\n1\n0\nATTRIB\n2\nPNR\n1\n17\n0\nSEQEND\n",
       "1 INSERT without its position (line 6)"},
      {"--points", "0\nPOINT\n10\n3500000\n", "1 POINT without its position (line 6)"},
      {"--curves", "0\nCIRCLE\n40\n5\n", "1 CIRCLE without its centre (line 6)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Entity);
    TempDir dir;
    const std::string drawing =
        dir.Write("a.dxf", std::string("0\nSECTION\n2\nENTITIES\n") + c.Entity +
                               "0\nLINE\n10\n3500000\n20\n5500000\n11\n3500010\n21\n"
                               "5500000\n0\nENDSEC\n0\nEOF\n");
    const testing::TCommandResult run = Cli(std::string(c.Option) + " " + Quoted(drawing));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, drawing +
                           ": Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted; not "
                           "converted: " +
                           c.LeftOut + ".\n");
    EXPECT_EQ(run.Err, "");
  }
}

// A name beyond ASCII and beyond any one ANSI code page ("Łódź", Cyrillic)
// reaches the program, names its output, and is written back in the status
// line in UTF-8 with "\n" line ends, as the bytes of a file or pipe: also
// from the Windows build, whose arguments come as UTF-16.
TEST(CliRun, NamesBeyondAsciiInTheStatusLine) {
  TempDir dir;
  const std::string drawing = dir.Write(
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA \xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.dxf",
      kLineDrawing);
  const testing::TCommandResult run = Cli(Quoted(drawing));
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, drawing + ": " + kReadyOneLine + "\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(std::filesystem::exists(
      dir.File("\xC5\x81\xC3\xB3"
               "d\xC5\xBA \xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.gpx")));
}

TEST(CliRun, RelativeDrawingIntoOutputDir) {
  TempDir dir;
  dir.Write("a.dxf", kLineDrawing);
  std::filesystem::create_directory(dir.Path() / "out");
  const testing::TCommandResult run =
      RunCommand("cd " + Quoted(dir.Path().string()) + " && " + CliCommand() + " a.dxf && " +
                 CliCommand() + " -o out a.dxf");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            std::string("a.dxf: ") + kReadyOneLine + "\na.dxf: " + kReadyOneLine + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("a.gpx")));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out" / "a.gpx"));
}

// The forms of path a Windows user types, given to the Windows build (under
// Wine, whose drive Z: is /): each drawing is converted beside itself or
// into the folder named, and nowhere else.
TEST(CliRun, WindowsPathForms) {
  if (!testing::IsWindowsProgram()) GTEST_SKIP() << "paths of the Windows build";
  const std::string lodz =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA";
  struct TCase {
    const char* Name;
    std::string Directory;  // where the program starts, in the test's folder
    // {Z} is the test's folder as Z:\..., {Z/} as Z:/..., {\} as \...
    std::vector<std::string> Arguments;
    std::string Output;  // the GPX, in the test's folder
  };
  const TCase cases[] = {
      {"full path", ".", {"{Z}\\sub\\plan.dxf"}, "sub/plan.gpx"},
      {"full path with slashes", ".", {"{Z/}/sub/plan.dxf"}, "sub/plan.gpx"},
      {"relative", ".", {"sub\\plan.dxf"}, "sub/plan.gpx"},
      {"parent folder", "sub/deeper", {"..\\plan.dxf"}, "sub/plan.gpx"},
      // Drive Z:'s current folder, not a folder named Z.
      {"drive-relative", "sub", {"Z:plan.dxf"}, "sub/plan.gpx"},
      {"beyond the ANSI code page", "sub", {lodz + ".dxf"}, "sub/" + lodz + ".gpx"},
      {"output folder from the root",
       ".",
       {"-o", "{\\}\\out", "sub\\plan.dxf"},
       "out/plan.gpx"},
      // Drive D: and the share \\vectrail\share are the test's folder.
      {"drive letter", ".", {"D:\\sub\\plan.dxf"}, "sub/plan.gpx"},
      // From a folder outside drive D:, whose current folder is then its root.
      {"drive-relative on another drive", "..", {"D:plan.dxf"}, "plan.gpx"},
      {"UNC path", ".", {"\\\\vectrail\\share\\sub\\plan.dxf"}, "sub/plan.gpx"},
  };
  // Wine's drives and shares are links in its prefix's dosdevices folder.
  const char* const winePrefix = std::getenv("WINEPREFIX");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const bool otherDrive =
        c.Arguments.back().rfind("D:", 0) == 0 || c.Arguments.back().rfind("\\\\", 0) == 0;
    if (otherDrive) {
      if (winePrefix == nullptr) continue;  // no prefix to map a drive in
      const std::filesystem::path devices = std::filesystem::path(winePrefix) / "dosdevices";
      std::filesystem::create_directories(devices / "unc" / "vectrail");
      for (const std::filesystem::path& link :
           {devices / "d:", devices / "unc" / "vectrail" / "share"}) {
        std::filesystem::remove(link);
        std::filesystem::create_directory_symlink(dir.Path(), link);
      }
      dir.Write("plan.dxf", kLineDrawing);
    }
    std::filesystem::create_directories(dir.Path() / "sub" / "deeper");
    std::filesystem::create_directory(dir.Path() / "out");
    dir.Write("sub/plan.dxf", kLineDrawing);
    dir.Write("sub/" + lodz + ".dxf", kLineDrawing);
    // The test's folder in the forms the cases name; built by appending,
    // as GCC 12 warns wrongly of overlap on "Z:" + a string.
    const std::string unixRoot = dir.Path().string();
    std::string root = unixRoot;
    std::replace(root.begin(), root.end(), '/', '\\');
    const std::string driveRoot = std::string("Z:").append(root);
    const std::string driveRootSlashes = std::string("Z:").append(unixRoot);
    std::string command = "cd " + Quoted(dir.File(c.Directory)) + " && " + CliCommand();
    for (std::string argument : c.Arguments) {
      argument = std::regex_replace(argument, std::regex("\\{Z\\}"), driveRoot);
      argument = std::regex_replace(argument, std::regex("\\{Z/\\}"), driveRootSlashes);
      argument = std::regex_replace(argument, std::regex("\\{\\\\\\}"), root);
      command.append(" ").append(Quoted(argument));
    }
    const testing::TCommandResult run = RunCommand(command);
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_NE(testing::ReadFileBytes(dir.File(c.Output)).find("<trk>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "sub" / "Z"));
  }
  if (winePrefix != nullptr) {
    const std::filesystem::path devices = std::filesystem::path(winePrefix) / "dosdevices";
    std::filesystem::remove(devices / "d:");
    std::filesystem::remove(devices / "unc" / "vectrail" / "share");
  }
}

TEST(CliRun, FailureGoesOnWithTheNextDrawing) {
  TempDir dir;
  const std::string bad = dir.Write("bad.dxf", "0\nSECTION\n2\nENTITIES\nseven\n0\nLINE\n");
  const std::string missing = dir.File("missing.dxf");
  const std::string good = dir.Write("good.dxf", kLineDrawing);
  const testing::TCommandResult run =
      Cli(Quoted(bad) + " " + Quoted(missing) + " " + Quoted(good));
  EXPECT_EQ(run.ExitCode, 1);
  const std::string badStatus =
      bad + ": " + bad + " ends inside the ENTITIES section (line 7).\n";
  const std::string missingStatus =
      missing + ": Cannot open " + missing + ": No such file or directory\n";
  // Each failure once, on standard error.
  EXPECT_EQ(run.Out, good + ": " + kReadyOneLine + "\n");
  EXPECT_EQ(run.Err, bad +
                         ": Fehler in Zeile 5: Gruppennummer ist keine "
                         "positive ganze Zahl.\n" +
                         badStatus + missingStatus);
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad.gpx")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("good.gpx")));
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Two drawings of one name from two folders into one output directory: the
// first is converted; the second would replace its output, and is not; the
// others go on.
TEST(CliRun, BatchNeverReplacesItsOwnOutput) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "a");
  std::filesystem::create_directories(dir.Path() / "b");
  std::filesystem::create_directories(dir.Path() / "out");
  constexpr const char* kOnePointDrawing =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLWPOLYLINE\n90\n1\n10\n3500000\n20\n5500000\n"
      "0\nENDSEC\n0\nEOF\n";
  const std::string first = dir.Write("a/plan.dxf", kLineDrawing);
  const std::string second = dir.Write("b/plan.dxf", kOnePointDrawing);
  const std::string third = dir.Write("c.dxf", kLineDrawing);
  const std::string output = dir.File("out");
  const testing::TCommandResult run = Cli("-o " + Quoted(output) + " " + Quoted(first) + " " +
                                          Quoted(second) + " " + Quoted(third));
  EXPECT_EQ(run.ExitCode, 1);
  const std::string refused = second + ": Not converted: it would replace " + output +
                              testing::CliSeparator() + "plan.gpx, the output of " + first +
                              " in this run.\n";
  EXPECT_EQ(run.Out, first + ": " + kReadyOneLine + "\n" + third + ": " + kReadyOneLine + "\n");
  EXPECT_EQ(run.Err, refused);
  // The first drawing's LINE, not the second's one point.
  EXPECT_EQ(Occurrences(testing::ReadFileBytes(dir.File("out/plan.gpx")), "<trkpt "), 2u);
  EXPECT_TRUE(std::filesystem::exists(dir.File("out/c.gpx")));
}

// One output file named two ways is one file.
TEST(CliRun, BatchKnowsItsOutputUnderAnotherName) {
  TempDir dir;
  const std::string drawing = dir.Write("plan.dxf", kLineDrawing);
  const std::string again = dir.Path().string() + "/./plan.dxf";
  const testing::TCommandResult run = Cli(Quoted(drawing) + " " + Quoted(again));
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, drawing + ": " + kReadyOneLine + "\n");
  EXPECT_EQ(run.Err, again + ": Not converted: it would replace " + dir.Path().string() + "/." +
                         testing::CliSeparator() + "plan.gpx, the output of " + drawing +
                         " in this run.\n");
}

// No output replaces a file the run reads, whether that file comes before
// or after the drawing on the command line or is a control file: checked
// before anything is written, every input is left as it was, and the other
// drawings are converted.
TEST(CliRun, NeverWritesOverAnInputOfTheRun) {
  constexpr const char* kLocalLine =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n10\n"
      "0\nENDSEC\n0\nEOF\n";
  constexpr const char* kControlCsv =
      "name,x,y,X,Y\nA,0,0,491000,5412000\nB,10,0,491010,5412000\n";
  struct TCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;  // name, bytes
    // "@" for the folder and '/', "%" for the folder and the separator the
    // program puts before an output's name.
    std::string Arguments;
    std::string Out;
    std::string Err;
  };
  const std::string refused =
      ": Not converted: its output %plan.gpx would replace the drawing @plan.gpx, an input "
      "of this run; choose another output folder with -o, or rename one of them.\n";
  const std::string itself = ": Not converted: the output file %plan.gpx is the input file.\n";
  const TCase cases[] = {
      {"the drawing comes later",
       {{"plan.dxf", kLineDrawing}, {"other.dxf", kLineDrawing}, {"plan.gpx", kLineDrawing}},
       "@plan.dxf @other.dxf @plan.gpx",
       "@other.dxf: " + std::string(kReadyOneLine) + "\n",
       "@plan.dxf" + refused + "@plan.gpx" + itself},
      {"the drawing comes first",
       {{"plan.dxf", kLineDrawing}, {"plan.gpx", kLineDrawing}},
       "@plan.gpx @plan.dxf",
       "",
       "@plan.gpx" + itself + "@plan.dxf" + refused},
      {"a control file",
       {{"plan.dxf", kLocalLine}, {"plan.gpx", kControlCsv}},
       "-s UTM32 --control-file @plan.gpx @plan.dxf",
       "",
       "@plan.dxf: Not converted: its output %plan.gpx would replace the control file "
       "@plan.gpx, an input of this run; choose another output folder with -o, or rename one "
       "of them.\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const auto inDir = [&](std::string text) {
      for (std::size_t at = text.find_first_of("@%"); at != std::string::npos;
           at = text.find_first_of("@%", at)) {
        const std::string folder =
            dir.Path().string() + (text[at] == '%' ? testing::CliSeparator() : '/');
        text.replace(at, 1, folder);
        at += folder.size();
      }
      return text;
    };
    for (const auto& [name, bytes] : c.Files) dir.Write(name, bytes);
    std::string arguments;
    for (std::size_t start = 0; start <= c.Arguments.size();) {
      std::size_t end = c.Arguments.find(' ', start);
      if (end == std::string::npos) end = c.Arguments.size();
      arguments += ' ';
      arguments += Quoted(inDir(c.Arguments.substr(start, end - start)));
      start = end + 1;
    }
    const testing::TCommandResult run = Cli(arguments);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, inDir(c.Out));
    EXPECT_EQ(run.Err, inDir(c.Err));
    for (const auto& [name, bytes] : c.Files)
      EXPECT_EQ(testing::ReadFileBytes(dir.File(name)), bytes) << name;
  }
}

// The same drawing names into their own folders collide with nothing.
TEST(CliRun, SameNamesInTheirOwnFoldersAreAllConverted) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "a");
  std::filesystem::create_directories(dir.Path() / "b");
  const std::string first = dir.Write("a/plan.dxf", kLineDrawing);
  const std::string second = dir.Write("b/plan.dxf", kLineDrawing);
  const testing::TCommandResult run = Cli(Quoted(first) + " " + Quoted(second));
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            first + ": " + kReadyOneLine + "\n" + second + ": " + kReadyOneLine + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("a/plan.gpx")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("b/plan.gpx")));
}

TEST(CliRun, UsageErrorsConvertNothing) {
  TempDir dir;
  const std::string a = Quoted(dir.Write("a.dxf", kLineDrawing));
  const struct {
    std::string Arguments;
    std::string Reason;
  } cases[] = {
      {"", "no drawing given"},
      {"--frobnicate " + a, "unknown option --frobnicate"},
      {a + " -s Mercator", "unknown coordinate system \"Mercator\""},
      {"--control-tolerance 1e-320 " + a,
       "invalid control tolerance \"1e-320\" (a number of metres, 0.001 or more)"},
  };
  for (const auto& c : cases) {
    const testing::TCommandResult run = Cli(c.Arguments);
    EXPECT_EQ(run.ExitCode, 2) << c.Arguments;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "vectrail-cli: " + c.Reason + "\n" + std::string(kUsage));
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.gpx")));
  }
}

// The share read shows on a terminal, rewritten in place and wiped before
// the status line; redirected, standard error carries no progress.
TEST(CliRun, ProgressOnlyOnATerminal) {
  TempDir dir;
  std::string drawing = "0\nSECTION\n2\nENTITIES\n";
  for (int line = 0; line < 20000; ++line)
    drawing += "0\nLINE\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n";
  const std::string input = dir.Write("long.dxf", drawing + "0\nENDSEC\n0\nEOF\n");
  const std::string ready = input + ": Ready. 0/0/20000 POLYLINEs/LWPOLYLINEs/LINEs converted.";

  const testing::TCommandResult redirected = Cli(Quoted(input));
  EXPECT_EQ(redirected.ExitCode, 0);
  EXPECT_EQ(redirected.Out, ready + "\n");
  EXPECT_EQ(redirected.Err, "");

  if (const char* command = testing::CliCommandFromEnvironment())
    GTEST_SKIP() << command << " is not run on a pseudo-terminal: Wine's console is none";
  if (const std::string reason = NoPseudoTerminal(); !reason.empty())
    GTEST_SKIP() << "no pseudo-terminal can be opened here: " << reason;
  // script(1) runs the program on a pseudo-terminal and passes on its screen.
  const testing::TCommandResult terminal =
      RunCommand("script -qec " + Quoted(CliCommand() + " " + Quoted(input)) + " /dev/null");
  EXPECT_EQ(terminal.ExitCode, 0);
  const std::regex screen("(\r" + input + ": [0-9]+ %)+\r\x1b\\[K" + ready + "\r\n");
  EXPECT_TRUE(std::regex_match(terminal.Out, screen)) << terminal.Out;
}

// PROJ pointed at an empty data directory finds no grid: every drawing
// fails at once, naming what is missing and how to get it.
TEST(CliRun, MissingGridFile) {
  TempDir dir;
  const std::string a = dir.Write("a.dxf", kLineDrawing);
  const std::string earlier = dir.Write("a.gpx", "earlier run");
  std::filesystem::create_directory(dir.Path() / "empty");
  const std::string empty = Quoted(dir.File("empty"));
  const testing::TCommandResult run =
      RunCommand("PROJ_DATA=" + empty + " XDG_DATA_HOME=" + empty + " " + CliCommand() +
                 " -d BETA2007 " + Quoted(a));
  // The Windows build under Wine has no PROJ DLL to ask for the grid.
  const std::string why =
      testing::IsWindowsProgram()
          ? "it needs PROJ, and PROJ's DLL proj_9_*.dll was not found; put the folder with "
            "PROJ's DLLs (the bin folder of QGIS or OSGeo4W) on PATH."
          : "the grid file BETA2007.gsb is missing; install the Debian package proj-data.";
  const std::string status = a + ": Cannot shift the datum with BETA2007: " + why + "\n";
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, status);
  EXPECT_EQ(testing::ReadFileBytes(earlier), "earlier run");
}

// Any EPSG code PROJ knows is placed by PROJ; one it does not know is a
// usage error. Without PROJ (the Windows build under Wine has no PROJ DLL)
// the run stops at once, saying what is missing and where it belongs.
TEST(CliRun, EpsgCodesOfProj) {
  TempDir dir;
  const std::string a =
      dir.Write("a.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n530000\n20\n180000\n11\n530100\n21\n"
                "180100\n0\nENDSEC\n0\nEOF\n");
  const std::string earlier = dir.Write("a.gpx", "earlier run");
  const testing::TCommandResult known = Cli("-s EPSG:27700 " + Quoted(a));
  const testing::TCommandResult unknown = Cli("-s EPSG:999999 " + Quoted(a));
  if (testing::IsWindowsProgram()) {
    const std::string missing =
        ": Cannot place the drawing in EPSG:27700: it needs PROJ, and PROJ's DLL "
        "proj_9_*.dll was not found; put the folder with PROJ's DLLs (the bin folder of QGIS "
        "or OSGeo4W) on PATH.\n";
    EXPECT_EQ(known.ExitCode, 1);
    EXPECT_EQ(known.Out, "");
    EXPECT_EQ(known.Err, a + missing);
    EXPECT_EQ(testing::ReadFileBytes(earlier), "earlier run");
    // Without PROJ no code can be told unknown: the run tells what is missing.
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_NE(unknown.Err.find("Cannot place the drawing in EPSG:999999: it needs PROJ"),
              std::string::npos);
    return;
  }
  EXPECT_EQ(known.ExitCode, 0) << known.Err;
  EXPECT_EQ(known.Out, a + ": Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted.\n");
  // cs2cs -f %.9f EPSG:27700 EPSG:4326 on "530000 180000" and "530100 180100":
  // 51.503990828 -0.128353940, 51.504866503 -0.126877118.
  const std::string gpx = testing::ReadFileBytes(earlier);
  EXPECT_NE(gpx.find("<trkpt lat=\"51.503990828\" lon=\"-0.128353940\">"), std::string::npos)
      << gpx;
  EXPECT_NE(gpx.find("<trkpt lat=\"51.504866503\" lon=\"-0.126877118\">"), std::string::npos)
      << gpx;
  EXPECT_EQ(unknown.ExitCode, 2);
  EXPECT_EQ(unknown.Out, "");
  EXPECT_EQ(unknown.Err.substr(0, unknown.Err.find('\n')),
            "vectrail-cli: unknown EPSG code \"EPSG:999999\": PROJ does not know it");
}

TEST(CliRun, HelpAndVersion) {
  const testing::TCommandResult help = Cli("--help");
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_EQ(help.Out, kUsage);
  // The banner stays the first line word for word (window caption, files'
  // creator); the package's version, from CMake's project(), follows with
  // the license.
  const testing::TCommandResult version = Cli("--version");
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Out,
            "vectrail Version 1.4 2009-10-06 by Brenkow\n"
            "vectrail " VECTRAIL_PROJECT_VERSION
            ", MIT License, Copyright (c) 2026 the vectrail developers\n");
  EXPECT_EQ(version.Err, "");
}

}  // namespace
}  // namespace vectrail
