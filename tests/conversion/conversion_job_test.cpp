#include "conversion/conversion_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/paths.h"
#include "dxf/dxf_host.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/system_name.h"
#include "support/beta2007_grid.h"
#include "support/recording_file_system.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::TRecordingFileSystem;
using testing::TRecordingHost;

// One LINE, one POLYLINE (closed, three vertices), one LWPOLYLINE on a layer
// with a German letter, in a drawing of just its ENTITIES section.
constexpr const char* kDrawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nRoads\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n"
    "0\nPOLYLINE\n8\nA&B\n66\n1\n70\n1\n"
    "0\nVERTEX\n10\n4400000\n20\n5900000\n"
    "0\nVERTEX\n10\n4400100\n20\n5900000\n"
    "0\nVERTEX\n10\n4400100\n20\n5900100\n"
    "0\nSEQEND\n"
    "0\nLWPOLYLINE\n8\nStra\xC3\x9F"
    "e\n90\n2\n70\n0\n"
    "10\n3500000\n20\n5500100\n10\n3500100\n20\n5500100\n"
    "0\nENDSEC\n0\nEOF\n";
constexpr const char* kReady = "Ready. 1/1/1 POLYLINEs/LWPOLYLINEs/LINEs converted.";

// The options for the system a user names, with the datum shift chosen, as
// the front ends make them.
TConversionOptions OptionsFor(const std::string& systemName,
                              TDatumShift datumShift = TDatumShift::Helmert) {
  TConversionOptions options;
  options.System = *ReadSystemChoice(systemName, datumShift).Choice;
  return options;
}

std::set<std::string> FilesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(ConversionJob, OutputFileNameRule) {
  struct TNameCase {
    const char* Input;
    const char* OutputDir;
    TOutputFormat Format;
    const char* Expected;
  };
  const TNameCase cases[] = {
      {"/data/site.plan.dxf", "/out", TOutputFormat::Gpx, "/out/site.plan.gpx"},
      {"/data/site.plan.dxf", "/out", TOutputFormat::Osm, "/out/site.plan.osm"},
      {"/data/site", "/out", TOutputFormat::Gpx, "/out/site.gpx"},
      {"/data/site.dxf", "/", TOutputFormat::Osm, "//site.osm"},
  };
  for (const TNameCase& c : cases) {
    // The separator put in before the name is the platform's own.
    std::string expected = c.Expected;
    expected[expected.rfind('/')] = kPathSeparator;
    EXPECT_EQ(OutputFileNameFor(c.Input, c.OutputDir, c.Format), expected);
  }
}

TEST(ConversionJob, ConvertsToGpx) {
  TempDir dir;
  const std::string input = dir.Write("site.dxf", kDrawing);
  TRecordingHost host;
  const TConversionResult result = RunRecorded(input, dir.Path().string(), {}, host);

  EXPECT_TRUE(result.Converted);
  EXPECT_EQ(result.OutputFileName, dir.File("site.gpx"));
  EXPECT_EQ(result.Counts, (TEntityCounts{{TEntityKind::Polyline, 1},
                                          {TEntityKind::LwPolyline, 1},
                                          {TEntityKind::Line, 1}}));
  EXPECT_FALSE(result.NotConverted.Any());
  EXPECT_EQ(host.Events, (std::vector<std::string>{"status: Converting...", "events",
                                                   std::string("status: ") + kReady}));
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"site.dxf", "site.gpx"}));

  const std::string gpx = ReadFileBytes(dir.File("site.gpx"));
  EXPECT_NE(gpx.find("<name>site.dxf</name>"), std::string::npos);
  // GK 3500000 5500000 lies at 49.63671407140994 N, 8.99896867552431 E (the
  // transformation's worked numbers, agreeing with PROJ to 2 mm).
  EXPECT_NE(gpx.find("<trk>\r\n<name>0 Roads</name>\r\n<trkseg>\r\n"
                     "  <trkpt lat=\"49.636714071\" lon=\" 8.998968676\"></trkpt>\r\n"),
            std::string::npos)
      << gpx;
  EXPECT_NE(gpx.find("<name>1 A&amp;B</name>"), std::string::npos);
  EXPECT_NE(gpx.find("<name>2 Stra&#223;e</name>"), std::string::npos);
}

TEST(ConversionJob, ConvertsToOsmWithOptions) {
  TempDir dir;
  const std::string input = dir.Write("site.dxf", kDrawing);
  TRecordingHost host;
  TConversionOptions options;
  options.Format = TOutputFormat::Osm;
  options.NameTag = true;
  options.InvertVertices = true;
  const TConversionResult result = RunRecorded(input, dir.Path().string(), options, host);

  EXPECT_TRUE(result.Converted);
  EXPECT_EQ(host.Status, kReady);
  const std::string osm = ReadFileBytes(dir.File("site.osm"));
  // Inverted: the LINE starts at its end point, GK 3450000 5500000, which
  // lies at 49.634642462874936 N, 8.30680545716312 E (the transformation's
  // worked numbers).
  EXPECT_NE(osm.find("  <node id=\"-1\" visible=\"true\" lat=\"49.634642463\" "
                     "lon=\"8.306805457\"/>\r\n"),
            std::string::npos)
      << osm;
  EXPECT_NE(osm.find("<tag k=\"name\" v=\"Roads\"/>"), std::string::npos);
  EXPECT_NE(osm.find("<tag k=\"name\" v=\"A&amp;B\"/>"), std::string::npos);
  EXPECT_NE(osm.find("<tag k=\"name\" v=\"Stra\xC3\x9F"
                     "e\"/>"),
            std::string::npos);
}

TEST(ConversionJob, OtherSystem) {
  TempDir dir;
  const std::string input =
      dir.Write("swiss.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n600000\n20\n200000\n"
                "11\n700000\n21\n100000\n0\nENDSEC\n0\nEOF\n");
  TRecordingHost host;
  const TConversionOptions options = OptionsFor("CH1903");
  ASSERT_TRUE(RunRecorded(input, dir.Path().string(), options, host).Converted);
  EXPECT_NE(
      ReadFileBytes(dir.File("swiss.gpx")).find("lat=\"46.951081111\" lon=\" 7.438637222\""),
      std::string::npos);
}

TEST(ConversionJob, SecondRunReplacesOutputAndCounts) {
  TempDir dir;
  const std::string first = dir.Write("a.dxf", kDrawing);
  const std::string second = dir.Write("b.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  TRecordingHost host;
  RunRecorded(first, dir.Path().string(), {}, host);
  const std::string output = ReadFileBytes(dir.File("a.gpx"));
  RunRecorded(first, dir.Path().string(), {}, host);
  EXPECT_EQ(ReadFileBytes(dir.File("a.gpx")), output);
  EXPECT_EQ(host.Status, kReady);

  RunRecorded(second, dir.Path().string(), {}, host);
  EXPECT_EQ(host.Status, "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted.");
}

// Each way a drawing can fail: its status line, no output, nothing left
// behind, and an output of an earlier run kept as it was.
TEST(ConversionJob, FailedDrawingsKeepEarlierOutput) {
  struct TFailureCase {
    const char* Drawing;
    std::string Status;  // "@" stands for the input path
  };
  const TFailureCase cases[] = {
      {"0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n", "No ENTITIES section in @."},
      {"0\nSECTION\n5\nENTITIES\n", "Line 4 Error in SECTION. GC 2 expected."},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n",
       "@ ends inside the ENTITIES section (line 8)."},
      {"0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n1\n10\n1\n30\n2\n"
       "0\nENDSEC\n0\nEOF\n",
       "Line 12 Error in LWPOLYLINE. GC 20 expected."},
      {std::string_view("AutoCAD Binary DXF\r\n\x1a\0", 22).data(),
       "@ is not an ASCII DXF file; save the drawing as ASCII DXF."},
  };
  for (const TFailureCase& c : cases) {
    TempDir dir;
    const std::string input = dir.Write("plan.dxf", c.Drawing);
    const std::string earlier = dir.Write("plan.gpx", "earlier run");
    TRecordingHost host;
    const TConversionResult result = RunRecorded(input, dir.Path().string(), {}, host);

    std::string expected = c.Status;
    if (const auto at = expected.find('@'); at != std::string::npos)
      expected.replace(at, 1, input);
    EXPECT_FALSE(result.Converted) << expected;
    EXPECT_EQ(host.Status, expected);
    EXPECT_TRUE(host.IoErrors.empty());
    EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"plan.dxf", "plan.gpx"}));
  }
}

TEST(ConversionJob, GroupCodeErrorGoesOnOrStops) {
  constexpr const char* kMalformed =
      "0\nSECTION\n2\nENTITIES\nseven\n0\nLINE\n10\n3500000\n20\n5500000\n"
      "11\n3450000\n21\n5500000\n0\nENDSEC\n0\nEOF\n";
  for (const bool goOn : {true, false}) {
    TempDir dir;
    const std::string input = dir.Write("plan.dxf", kMalformed);
    TRecordingHost host;
    host.GoOnAfterGroupCodeError = goOn;
    const TConversionResult result = RunRecorded(input, dir.Path().string(), {}, host);
    ASSERT_GE(host.Events.size(), 3u);
    EXPECT_EQ(host.Events[2],
              "group code: Fehler in Zeile 5: Gruppennummer ist keine "
              "positive ganze Zahl.");
    EXPECT_EQ(result.Converted, goOn);
    EXPECT_EQ(host.Status, goOn ? "Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted."
                                : "Conversion cancelled at line 5; nothing was written.");
    EXPECT_EQ(std::filesystem::exists(dir.File("plan.gpx")), goOn);
  }
}

TEST(ConversionJob, NeverReplacesTheInput) {
  TempDir dir;
  const std::string input = dir.Write("plan.gpx", kDrawing);
  TRecordingHost host;
  EXPECT_FALSE(RunRecorded(input, dir.Path().string(), {}, host).Converted);
  EXPECT_EQ(host.Status, "Not converted: the output file " + input + " is the input file.");
  EXPECT_EQ(ReadFileBytes(input), kDrawing);
  EXPECT_EQ(FilesIn(dir), std::set<std::string>{"plan.gpx"});
}

// Everything under `dir`, relative to it.
std::set<std::string> TreeOf(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    names.insert(entry.path().lexically_relative(dir.Path()).string());
  return names;
}

// Each fault of the file system ends the run with a status naming the file
// and the reason, told to the host as well; an earlier output stays as it
// was and no temporary file is left. Faults that the tests cannot have for
// real (they run as root, who may read and write anything) come through the
// recording file system.
TEST(ConversionJob, FileSystemFaults) {
  struct TFaultCase {
    const char* Name;
    const char* Input;      // in the test directory
    const char* OutputDir;  // in the test directory
    const char* Call;       // the call made to fail, "" for none
    const char* Path;       // of that call; "#" stands for the extension
    int Error;
    const char* Status;  // "@" stands for the test directory
    const char* ErrorPath;
    bool OutputDirVanishes = false;  // removed before the data is flushed
  };
  const TFaultCase cases[] = {
      {"input deleted since it was chosen", "gone.dxf", "out", "", "", 0,
       "Cannot open @/gone.dxf: No such file or directory", "@/gone.dxf"},
      {"input is a directory", "folder.dxf", "out", "", "", 0,
       "Cannot open @/folder.dxf: Is a directory", "@/folder.dxf"},
      {"input unreadable", "plan.dxf", "out", "open", "plan.dxf", EACCES,
       "Cannot open @/plan.dxf: Permission denied", "@/plan.dxf"},
      {"input fails while read", "plan.dxf", "out", "read", "plan.dxf", EIO,
       "Cannot read @/plan.dxf: Input/output error", "@/plan.dxf"},
      {"output directory missing", "plan.dxf", "absent", "", "", 0,
       "Cannot create @/absent/plan.#: No such file or directory", "@/absent/plan.#"},
      {"output directory is a file", "plan.dxf", "file", "", "", 0,
       "Cannot create @/file/plan.#: Not a directory", "@/file/plan.#"},
      {"output directory read-only", "plan.dxf", "out", "open", "out/plan.#.~.tmp", EACCES,
       "Cannot create @/out/plan.#: Permission denied", "@/out/plan.#"},
      {"output name is a directory", "plan.dxf", "taken", "", "", 0,
       "Cannot create @/taken/plan.#: Is a directory", "@/taken/plan.#"},
      {"disk full", "plan.dxf", "out", "write", "out/plan.#.~.tmp", ENOSPC,
       "Cannot write @/out/plan.#: No space left on device", "@/out/plan.#"},
      {"data cannot be flushed to the device", "plan.dxf", "out", "fdatasync",
       "out/plan.#.~.tmp", EIO, "Cannot write @/out/plan.#: Input/output error",
       "@/out/plan.#"},
      {"output directory vanishes during the run", "plan.dxf", "out", "", "", 0,
       "Cannot write @/out/plan.#: No such file or directory", "@/out/plan.#", true},
  };
  for (const TOutputFormat format : {TOutputFormat::Gpx, TOutputFormat::Osm}) {
    const std::string extension = format == TOutputFormat::Gpx ? "gpx" : "osm";
    for (const TFaultCase& c : cases) {
#ifdef _WIN32
      // Windows removes no folder that holds an open file: a run cannot lose
      // its output folder there.
      if (c.OutputDirVanishes) continue;
#endif
      SCOPED_TRACE(std::string(c.Name) + " " + extension);
      TempDir dir;
      const std::string root = dir.Path().string();
      // The paths as the program makes them, with the platform's separator.
      const auto place = [&](std::string text) {
        for (auto at = text.find('@'); at != std::string::npos; at = text.find('@')) {
          const auto end = std::min(text.find(':', at), text.size());
          std::replace(text.begin() + static_cast<std::ptrdiff_t>(at),
                       text.begin() + static_cast<std::ptrdiff_t>(end), '/', kPathSeparator);
          text.replace(at, 1, root);
        }
        for (auto at = text.find('#'); at != std::string::npos; at = text.find('#'))
          text.replace(at, 1, extension);
        return text;
      };
      dir.Write("plan.dxf", kDrawing);
      dir.Write("file", "not a directory");
      std::filesystem::create_directories(dir.Path() / "folder.dxf");
      std::filesystem::create_directories(dir.Path() / "out");
      std::filesystem::create_directories(dir.Path() / "taken" / ("plan." + extension));
      const std::string earlier = dir.Write("out/plan." + extension, "earlier run");
      std::set<std::string> expectedTree = TreeOf(dir);

      TRecordingFileSystem fileSystem(root);
      if (*c.Call != '\0') {
        // As recorded: relative, '/' between directories.
        std::string recorded = c.Path;
        if (const auto at = recorded.find('#'); at != std::string::npos)
          recorded.replace(at, 1, extension);
        fileSystem.Fail(c.Call, recorded, c.Error);
      }
      if (c.OutputDirVanishes) {
        fileSystem.Before("fdatasync",
                          [&dir] { std::filesystem::remove_all(dir.Path() / "out"); });
        std::erase_if(expectedTree,
                      [](const std::string& name) { return name.starts_with("out"); });
      }
      TConversionOptions options;
      options.Format = format;
      TRecordingHost host;
      const TConversionResult result =
          RunRecorded(dir.File(c.Input), dir.File(c.OutputDir), options, host, fileSystem);

      EXPECT_FALSE(result.Converted);
      EXPECT_EQ(host.Status, place(c.Status));
      ASSERT_EQ(host.IoErrors.size(), 1u);
      EXPECT_EQ(host.IoErrors[0].Path(), place(c.ErrorPath));
      EXPECT_EQ(TreeOf(dir), expectedTree);
      if (!c.OutputDirVanishes) {
        EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
      }
    }
  }
}

// A vertex that the transformation cannot place fails the run: no "nan" is
// written, the status names the drawing line where the vertex's coordinates
// begin (counted by hand in each drawing), an earlier output stays.
TEST(ConversionJob, VertexWithoutPositionFailsTheRun) {
  struct TVertexCase {
    const char* Name;
    const char* System;
    const char* Entities;  // the ENTITIES section's body, from line 5 on
    int Line;
    const char* Numbers;  // the vertex's coordinates as the status shows them
    const char* Area;
    const char* LooksLike;  // the system the vertex's numbers tell, if another
  };
  constexpr const char* kDhdnArea = "5° E to 16° E, 46.5° N to 56° N";
  constexpr const char* kLocal =
      "; it fits no coordinate system (the drawing has local coordinates, not map coordinates)";
  const TVertexCase cases[] = {
      // The LWPOLYLINE's second vertex: group 10 on lines 13-14.
      {"easting of 1e300", "GK",
       "0\nLWPOLYLINE\n90\n2\n10\n3500000\n20\n5500000\n10\n1e300\n20\n5500000\n", 14,
       "1e+300 / 5500000", kDhdnArea, kLocal},
      // The LINE's end point: group 11 on lines 11-12.
      {"easting inf", "GK", "0\nLINE\n10\n3500000\n20\n5500000\n11\ninf\n21\n5500000\n", 12,
       "inf / 5500000", kDhdnArea, kLocal},
      // The VERTEX's group 10 on lines 9-10; its northing is the NaN.
      {"northing nan", "GK", "0\nPOLYLINE\n0\nVERTEX\n10\n3500000\n20\nNaN\n0\nSEQEND\n", 10,
       "3500000 / nan", kDhdnArea, kLocal},
      // Strip 10,000,000,000: no meridian is that far round.
      {"strip number no drawing has", "GK",
       "0\nLINE\n10\n10000000000000000\n20\n5500000\n11\n3500000\n21\n5500000\n", 8,
       "1e+16 / 5500000", kDhdnArea, kLocal},
      {"latitude beyond the pole", "WGSGeo", "0\nLINE\n10\n9\n20\n50\n11\n9\n21\n95\n", 12,
       "9 / 95", "anywhere", kLocal},
      // Outside the area: Gauss-Krüger strip 5 at 19.39° E (cs2cs), Poland.
      {"Gauss-Krüger in Poland", "GK",
       "0\nLINE\n10\n3500000\n20\n5500000\n11\n5800000\n21\n5800000\n", 12, "5800000 / 5800000",
       kDhdnArea, ""},
      // UTM with its zone in front read as Gauss-Krüger strip 32: Mongolia.
      {"UTM taken for Gauss-Krüger", "GK",
       "0\nLINE\n10\n3500000\n20\n5500000\n11\n32512345.67\n21\n5500000\n", 12,
       "32512345.67 / 5500000", kDhdnArea,
       "; it looks like UTM zone 32 with the zone in front: [UTM32]"},
      // A negative easting would borrow zone 31's numbers.
      {"negative UTM easting", "UTM32",
       "0\nLINE\n10\n-1000\n20\n5000000\n11\n512345\n21\n5500000\n", 8, "-1000 / 5000000",
       "0° to 18° E, 80° S to 84° N", kLocal},
      // The status names the system as the user did.
      {"easting inf, system by its EPSG code", "EPSG:31467",
       "0\nLINE\n10\n3500000\n20\n5500000\n11\ninf\n21\n5500000\n", 12, "inf / 5500000",
       kDhdnArea, kLocal},
  };
  for (const TVertexCase& c : cases) {
    for (const TOutputFormat format : {TOutputFormat::Gpx, TOutputFormat::Osm}) {
      for (const bool invert : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << c.Name << (format == TOutputFormat::Gpx ? " gpx" : " osm")
                     << (invert ? " inverted" : ""));
        TempDir dir;
        const std::string input =
            dir.Write("plan.dxf", std::string("0\nSECTION\n2\nENTITIES\n") + c.Entities +
                                      "0\nENDSEC\n0\nEOF\n");
        const std::string earlier =
            dir.Write(format == TOutputFormat::Gpx ? "plan.gpx" : "plan.osm", "earlier run");
        TRecordingHost host;
        TConversionOptions options = OptionsFor(c.System);
        options.Format = format;
        options.InvertVertices = invert;
        const TConversionResult result = RunRecorded(input, dir.Path().string(), options, host);
        EXPECT_EQ(result.Outcome, TConversionOutcome::Refused);
        EXPECT_EQ(result.Refusal.Reason, TRefusalReason::WithoutPosition);
        EXPECT_EQ(result.Refusal.Line, c.Line);
        EXPECT_EQ(result.Refusal.SystemName, c.System);
        EXPECT_EQ(host.Status,
                  "The vertex at line " + std::to_string(c.Line) + " of " + input + ", " +
                      c.Numbers + ", has no position in the coordinate system " + c.System +
                      " (its area: " + c.Area + ")" + c.LooksLike + "; nothing was written.");
        EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
        EXPECT_EQ(FilesIn(dir).size(), 2u);
      }
    }
  }
}

// One LWPOLYLINE through the points as drawn; the k-th vertex's easting
// stands on line 10 + 4k.
std::string LwPolylineDrawing(const std::vector<std::string>& coordinates) {
  std::string text = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n" +
                     std::to_string(coordinates.size() / 2) + "\n";
  for (std::size_t i = 0; i + 1 < coordinates.size(); i += 2)
    text += "10\n" + coordinates[i] + "\n20\n" + coordinates[i + 1] + "\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

// `auto` refuses a drawing whose vertices tell no system, or more than one:
// the outcome names the vertex (line, numbers as drawn) and the first
// vertex's form; an earlier output stays. Numbers that fit degrees are
// local ones, whatever the datum shift; a map system's vertex after them,
// in the same entity or a later one, makes the drawing a mixed one.
TEST(ConversionJob, AutoRefusalNamesTheVertexAndTheForms) {
  // An LWPOLYLINE from 0 / 0 to 150 / 80 (line 10 and 14), then a LINE
  // whose start's easting stands on line 20.
  const std::string localThenLine =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n10\n150\n20\n80\n"
      "0\nLINE\n10\n";
  const auto then = [&localThenLine](const char* x, const char* y) {
    return localThenLine + x + "\n20\n" + y + "\n11\n" + x + "\n21\n" + y +
           "\n0\nENDSEC\n0\nEOF\n";
  };
  const struct {
    const char* Name;
    std::string Drawing;
    TRefusalReason Reason;
    std::int32_t Line;
    double X, Y;
    TVertexPattern First;
    TDatumShift DatumShift = TDatumShift::Helmert;
  } cases[] = {
      {"local coordinates",
       LwPolylineDrawing({"12.5", "100", "20", "200"}),
       TRefusalReason::NoSystem,
       10,
       12.5,
       100,
       {TNumberPattern::None}},
      // Degrees named in the status only where every vertex fits them.
      {"local coordinates that fit degrees",
       LwPolylineDrawing({"0", "0", "150", "80", "-150", "-80"}),
       TRefusalReason::NoSystem,
       10,
       0,
       0,
       {TNumberPattern::Degrees}},
      {"local coordinates, a few beyond degrees",
       LwPolylineDrawing({"0", "0", "200", "100"}),
       TRefusalReason::NoSystem,
       10,
       0,
       0,
       {TNumberPattern::None}},
      {"local coordinates that fit degrees, with BETA2007",
       LwPolylineDrawing({"9.5", "50.1", "9.6", "50.2"}),
       TRefusalReason::NoSystem,
       10,
       9.5,
       50.1,
       {TNumberPattern::Degrees},
       TDatumShift::Beta2007},
      {"local coordinates, then a LINE beyond degrees",
       then("1000", "2000"),
       TRefusalReason::NoSystem,
       10,
       0,
       0,
       {TNumberPattern::None}},
      {"6-digit UTM",
       LwPolylineDrawing({"412345", "5800000", "412400", "5800100"}),
       TRefusalReason::UndecidedZone,
       10,
       412345,
       5800000,
       {TNumberPattern::UtmWithoutZone}},
      {"Gauss-Kr\xC3\xBCger with a stray vertex at 0 / 0",
       LwPolylineDrawing({"3500000", "5500000", "0", "0", "3500100", "5500100"}),
       TRefusalReason::MixedSystems,
       14,
       0,
       0,
       {TNumberPattern::GaussKrueger}},
      {"a stray vertex at 0 / 0 before Gauss-Kr\xC3\xBCger",
       LwPolylineDrawing({"0", "0", "3500000", "5500000", "3500100", "5500100"}),
       TRefusalReason::MixedSystems,
       14,
       3500000,
       5500000,
       {TNumberPattern::Degrees}},
      {"local coordinates, then a LINE of UTM without the zone",
       then("412345", "5800000"),
       TRefusalReason::MixedSystems,
       20,
       412345,
       5800000,
       {TNumberPattern::Degrees}},
      {"Gauss-Kr\xC3\xBCger and UTM",
       LwPolylineDrawing({"3500000", "5500000", "32512345", "5500000"}),
       TRefusalReason::MixedSystems,
       14,
       32512345,
       5500000,
       {TNumberPattern::GaussKrueger}},
  };
  const std::string whyNoGrid = testing::WhyNoBeta2007Grid();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.DatumShift == TDatumShift::Beta2007 && !whyNoGrid.empty()) {
      std::cout << "Case skipped: " << whyNoGrid << "\n";
      continue;
    }
    TempDir dir;
    const std::string input = dir.Write("plan.dxf", c.Drawing);
    const std::string earlier = dir.Write("plan.gpx", "earlier run");
    TRecordingHost host;
    const TConversionResult result =
        RunRecorded(input, dir.Path().string(), OptionsFor("auto", c.DatumShift), host);
    EXPECT_EQ(result.Outcome, TConversionOutcome::Refused);
    EXPECT_EQ(result.Refusal.Reason, c.Reason);
    EXPECT_EQ(result.Refusal.Line, c.Line);
    EXPECT_EQ(result.Refusal.Numbers.X, c.X);
    EXPECT_EQ(result.Refusal.Numbers.Y, c.Y);
    EXPECT_EQ(result.Refusal.First, c.First);
    EXPECT_EQ(result.Refusal.FirstLine, 10);
    EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
  }
}

// `auto` reads a local drawing's curves in metres, as it reads a grid
// drawing's: each of 1,000 copies of a circle of radius 50 takes 72 points
// within 0.05 m (71 equal steps θ with 50 (1 - cos θ/2) <= 0.05), but
// 23,480 within 0.05 m taken as degrees (0.05 / 111,700), 23.5 million in
// all, past the reader's limit of 2^24 block vertices: the drawing would be
// refused for its blocks instead of its numbers.
TEST(ConversionJob, AutoReadsALocalDrawingsCurvesInMetres) {
  std::string drawing =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB\n"
      "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n50\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n";
  for (int copy = 0; copy < 1000; ++copy) drawing += "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n";
  drawing += "0\nENDSEC\n0\nEOF\n";
  TempDir dir;
  const std::string input = dir.Write("plan.dxf", drawing);
  TConversionOptions options = OptionsFor("auto");
  options.Curves = true;
  options.Blocks = true;
  TRecordingHost host;
  const TConversionResult result = RunRecorded(input, dir.Path().string(), options, host);
  EXPECT_EQ(result.Outcome, TConversionOutcome::Refused) << host.Status;
  EXPECT_EQ(result.Refusal.Reason, TRefusalReason::NoSystem);
  EXPECT_EQ(result.Refusal.First, TVertexPattern{TNumberPattern::Degrees});
}

// While a long drawing is read the host hears the share of the input read.
// The reader tells its advance every 4,096 groups. The drawing: a header of
// 2 groups in 21 bytes, 19,661 LINEs of 5 groups in 51 bytes, a footer of 2
// groups in 15 bytes: 98,309 groups, 1,002,747 bytes. Worked by hand:
// advance k comes after 4,096 k groups, 21 + (4,096 k - 2) * 51 / 5 bytes
// within a line or so; each moves on by 4.17 % and so is told. The first
// lies at 4.17 %, the thirteenth at 54.17 %: far enough from a whole
// percent that where in a group it comes does not matter. The 24th and
// last comes in the last LINE, the footer still unread: 99.99 %.
TEST(ConversionJob, ReportsTheShareOfTheInputRead) {
  static_assert(TDxfHost::kGroupsPerAdvance == 4096, "the hand computation takes 4,096");
  class TProgressHost : public TRecordingHost {
   public:
    void ReportProgress(int percent) override { Percents.push_back(percent); }
    std::vector<int> Percents;
  };
  std::string drawing = "0\nSECTION\n2\nENTITIES\n";
  for (int line = 0; line < 19661; ++line)
    drawing += "0\nLINE\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n";
  drawing += "0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(drawing.size(), 1002747u);

  TempDir dir;
  const std::string input = dir.Write("long.dxf", drawing);
  TProgressHost host;
  ASSERT_TRUE(RunRecorded(input, dir.Path().string(), {}, host).Converted);
  ASSERT_EQ(host.Percents.size(), 24u);
  for (std::size_t i = 1; i < host.Percents.size(); ++i)
    EXPECT_LT(host.Percents[i - 1], host.Percents[i]) << "report " << i;
  EXPECT_EQ(host.Percents[0], 4);
  EXPECT_EQ(host.Percents[12], 54);
  EXPECT_EQ(host.Percents.back(), 99);
}

// A host that asks to stop at a progress step ends the run there: the
// status names the last line read whole, nothing is written and an
// earlier output stays. The drawing as above: 1,002,747 bytes, the second
// advance after 8,192 groups, of which 8,191 were read whole, 2 lines each.
TEST(ConversionJob, StopsWhereTheHostAsksTo) {
  class TStoppingHost : public TRecordingHost {
   public:
    void ReportProgress(int percent) override { Percents.push_back(percent); }
    bool StopRequested() override { return Percents.size() == 2; }
    std::vector<int> Percents;
  };
  std::string drawing = "0\nSECTION\n2\nENTITIES\n";
  for (int line = 0; line < 19661; ++line)
    drawing += "0\nLINE\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n";
  drawing += "0\nENDSEC\n0\nEOF\n";

  TempDir dir;
  const std::string input = dir.Write("long.dxf", drawing);
  const std::string earlier = dir.Write("long.gpx", "earlier run");
  TStoppingHost host;
  const TConversionResult result = RunRecorded(input, dir.Path().string(), {}, host);
  EXPECT_EQ(result.Outcome, TConversionOutcome::Stopped);
  EXPECT_EQ(host.Status, "Conversion cancelled at line 16382; nothing was written.");
  EXPECT_EQ(host.Percents.size(), 2u);
  EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            2);  // no temporary file left
}

// BETA2007 takes the official values: two rows of the federal mapping
// agency's test data set (DHDN 7.483333333333 53.5 to ETRS89 7.482506019176
// 53.498461143331; 10.333333333333 48.833333333333 to 10.332117283303
// 48.832327188640), written with nine decimals.
TEST(ConversionJob, Beta2007DatumShift) {
  VECTRAIL_SKIP_WITHOUT_BETA2007_GRID();
  TempDir dir;
  const std::string input =
      dir.Write("dhdn.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n7.483333333333\n20\n53.5\n"
                "11\n10.333333333333\n21\n48.833333333333\n0\nENDSEC\n0\nEOF\n");
  TRecordingHost host;
  const TConversionOptions options = OptionsFor("BesselGeo", TDatumShift::Beta2007);
  ASSERT_TRUE(RunRecorded(input, dir.Path().string(), options, host).Converted) << host.Status;
  const std::string gpx = ReadFileBytes(dir.File("dhdn.gpx"));
  EXPECT_NE(gpx.find("  <trkpt lat=\"53.498461143\" lon=\" 7.482506019\"></trkpt>\r\n"
                     "  <trkpt lat=\"48.832327189\" lon=\"10.332117283\"></trkpt>\r\n"),
            std::string::npos)
      << gpx;
}

#ifdef _WIN32
// Without PROJ's DLL (Wine has none) a BETA2007 run fails before the drawing
// is read, telling where Windows looks for the DLL. On Linux, where PROJ is
// always there, the missing grid is checked by cli_tests.
TEST(ConversionJob, WithoutProjDllBeta2007FailsAtOnce) {
  TempDir dir;
  const std::string input = dir.Write("site.dxf", kDrawing);
  const std::string earlier = dir.Write("site.gpx", "earlier run");
  TRecordingHost host;
  const TConversionOptions options = OptionsFor("GK", TDatumShift::Beta2007);
  EXPECT_FALSE(RunRecorded(input, dir.Path().string(), options, host).Converted);
  EXPECT_EQ(host.Status,
            "Cannot shift the datum with BETA2007: it needs PROJ, and PROJ's DLL "
            "proj_9_*.dll was not found; put the folder with PROJ's DLLs (the bin folder "
            "of QGIS or OSGeo4W) on PATH.");
  EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
  EXPECT_EQ(FilesIn(dir).size(), 2u);
}
#endif

// A vertex beyond the grid's area fails the run in words of its own; one
// that has no position on Bessel 1841 either keeps the general words.
TEST(ConversionJob, VertexOutsideTheGridFailsTheRun) {
  VECTRAIL_SKIP_WITHOUT_BETA2007_GRID();
  const struct {
    const char* SecondEasting;
    const char* SecondNorthing;
    TRefusalReason Reason;
    const char* Words;
  } cases[] = {
      // 5.20° E, 49.99° N on Bessel 1841 (invproj, strip 2): inside the
      // area of GK, west of the grid's edge at 5.4167° E (gdalinfo BETA2007.gsb).
      {"2442700", "5540000", TRefusalReason::OutsideGrid,
       " lies outside the area of the BETA2007 grid; nothing was written."},
      // 40.6 degrees north: Bessel 1841 has it, the area of GK does not.
      {"3500000", "4500000", TRefusalReason::WithoutPosition,
       ", 3500000 / 4500000, has no position in the coordinate system GK (its area: 5° E to "
       "16° E, "
       "46.5° N to 56° N); it fits no coordinate system (the drawing has local coordinates, "
       "not "
       "map coordinates); nothing was written."},
      {"1e300", "5500000", TRefusalReason::WithoutPosition,
       ", 1e+300 / 5500000, has no position in the coordinate system GK (its area: 5° E to 16° "
       "E, "
       "46.5° N to 56° N); it fits no coordinate system (the drawing has local coordinates, "
       "not "
       "map coordinates); nothing was written."},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The second vertex's group 10 has its value on line 14.
    const std::string input =
        dir.Write("plan.dxf", std::string("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n"
                                          "10\n3500000\n20\n5500000\n10\n") +
                                  c.SecondEasting + "\n20\n" + c.SecondNorthing +
                                  "\n0\nENDSEC\n0\nEOF\n");
    const std::string earlier = dir.Write("plan.gpx", "earlier run");
    TRecordingHost host;
    const TConversionOptions options = OptionsFor("GK", TDatumShift::Beta2007);
    const TConversionResult result = RunRecorded(input, dir.Path().string(), options, host);
    EXPECT_EQ(result.Outcome, TConversionOutcome::Refused);
    EXPECT_EQ(result.Refusal.Reason, c.Reason);
    EXPECT_EQ(result.Refusal.Line, 14);
    EXPECT_EQ(host.Status, "The vertex at line 14 of " + input + c.Words);
    EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
    EXPECT_EQ(FilesIn(dir).size(), 2u);
  }
}

// auto writes what the system it finds writes by name, in both formats and
// with the vertices inverted: the entities without a vertex in front of the
// first vertex wait for the system and keep their place, and a drawing
// without any vertex is written as GK writes it.
TEST(ConversionJob, FoundSystemWritesWhatItsNameWrites) {
  constexpr const char* kEmptyPolyline = "0\nPOLYLINE\n0\nSEQEND\n";
  const struct {
    const char* Name;
    std::string Entities;
    const char* System;
    const char* Suffix;          // of the Ready status
    const char* InvertedSuffix;  // the first vertex handed over names the zone
  } cases[] = {
      {"no vertex at all", kEmptyPolyline, "GK", "", ""},
      {"UTM after an empty entity",
       std::string(kEmptyPolyline) +
           "0\nLINE\n10\n32512345\n20\n5500000\n11\n33412345\n21\n5800000\n" + kEmptyPolyline,
       "UTM32", " (UTM zone 32)", " (UTM zone 33)"},
      {"Gauss-Kr\xC3\xBCger", "0\nLINE\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n",
       "GK", "", ""},
  };
  for (const auto& c : cases) {
    for (const TOutputFormat format : {TOutputFormat::Gpx, TOutputFormat::Osm}) {
      for (const bool invert : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << c.Name << (format == TOutputFormat::Gpx ? " gpx" : " osm")
                     << (invert ? " inverted" : ""));
        TempDir dir;
        const std::string input = dir.Write(
            "plan.dxf", "0\nSECTION\n2\nENTITIES\n" + c.Entities + "0\nENDSEC\n0\nEOF\n");
        std::filesystem::create_directory(dir.Path() / "named");
        TConversionOptions named = OptionsFor(c.System);
        named.Format = format;
        named.InvertVertices = invert;
        TRecordingHost namedHost;
        ASSERT_TRUE(RunRecorded(input, dir.File("named"), named, namedHost).Converted);
        TConversionOptions found = named;
        found.System = *ReadSystemChoice(kAutoSystemName, TDatumShift::Helmert).Choice;
        TRecordingHost foundHost;
        const TConversionResult result =
            RunRecorded(input, dir.Path().string(), found, foundHost);
        ASSERT_TRUE(result.Converted) << foundHost.Status;
        EXPECT_EQ(foundHost.Status, namedHost.Status + (invert ? c.InvertedSuffix : c.Suffix));
        EXPECT_EQ(ReadFileBytes(result.OutputFileName),
                  ReadFileBytes(OutputFileNameFor(input, dir.File("named"), format)));
      }
    }
  }
}

}  // namespace
}  // namespace vectrail
