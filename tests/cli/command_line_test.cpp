/*
 * Checks how the command line becomes a TCommandLine, or an error text when it can't. Most tests
 * walk a table: each row's arguments go to ParseCommandLine, and the row's other fields are
 * compared with the result. The result carries either a CommandLine or an Error, so a test asserts
 * that CommandLine is set before it reads through it, and the refusal rows expect it empty and
 * compare Error word for word. Expected coordinate systems are built with ParseSystemName, which
 * ties the parser to that function instead of repeating a system's fields here. Only the control
 * file test touches the disk, through a temporary directory.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geodesy/system_name.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

struct TParseCase {
  // The arguments alone, without the program's name in front.
  std::vector<std::string> Arguments;
  TOutputFormat Format;
  bool NameTag;
  bool Invert;
  // The expected label; "auto" also tells the loop to expect that no system was named.
  std::string System;
  std::string OutputDir;  // empty: none given
  std::vector<std::string> Drawings;
};

TEST(CommandLine, ReadsOptionsAndDrawings) {
  // The rows cover the ways an option can be written. In "-nifosm", n and i are flags and f takes
  // the rest, "osm", as its value. Options may stand between drawings, and of two "-f" the last
  // wins. After "--" everything is a drawing, so "--help" there is a file name, and a lone "-" is
  // a drawing too.
  const TParseCase cases[] = {
      {{"a.dxf"}, TOutputFormat::Gpx, false, false, "auto", "", {"a.dxf"}},
      {{"-f", "osm", "-n", "-i", "a.dxf", "b.dxf"},
       TOutputFormat::Osm,
       true,
       true,
       "auto",
       "",
       {"a.dxf", "b.dxf"}},
      {{"-s", "GK", "a.dxf"}, TOutputFormat::Gpx, false, false, "GK", "", {"a.dxf"}},
      {{"--system=auto", "a.dxf"}, TOutputFormat::Gpx, false, false, "auto", "", {"a.dxf"}},
      {{"--format=osm", "--name-tag", "--invert", "--system", "UTM32", "--output-dir=/out",
        "a.dxf"},
       TOutputFormat::Osm,
       true,
       true,
       "UTM32",
       "/out",
       {"a.dxf"}},
      {{"-nifosm", "-o/out", "-sCH1903", "a.dxf"},
       TOutputFormat::Osm,
       true,
       true,
       "CH1903",
       "/out",
       {"a.dxf"}},
      {{"a.dxf", "-f", "osm", "-f", "gpx", "--output-dir", "/o", "b.dxf"},
       TOutputFormat::Gpx,
       false,
       false,
       "auto",
       "/o",
       {"a.dxf", "b.dxf"}},
      {{"--", "-n.dxf", "--help"},
       TOutputFormat::Gpx,
       false,
       false,
       "auto",
       "",
       {"-n.dxf", "--help"}},
      {{"-"}, TOutputFormat::Gpx, false, false, "auto", "", {"-"}},
      {{"-s", "EPSG:25832", "a.dxf"},
       TOutputFormat::Gpx,
       false,
       false,
       "EPSG:25832",
       "",
       {"a.dxf"}},
  };
  for (const TParseCase& c : cases) {
    const TCommandLineParse parse = ParseCommandLine(c.Arguments);
    // A failed ASSERT leaves the test, so the dereference below never meets an empty result; the
    // parser's own error is printed instead.
    ASSERT_TRUE(parse.CommandLine) << parse.Error;
    const TCommandLine& line = *parse.CommandLine;
    EXPECT_EQ(line.Conversion.Format, c.Format);
    EXPECT_EQ(line.Conversion.NameTag, c.NameTag);
    EXPECT_EQ(line.Conversion.InvertVertices, c.Invert);
    EXPECT_EQ(line.Conversion.System.Label, c.System);
    const bool found = c.System == "auto";
    EXPECT_EQ(line.Conversion.System.IsAuto(), found);
    if (!found) {
      EXPECT_TRUE(line.Conversion.System.Named == ParseSystemName(c.System)) << c.System;
    }
    // No directory reads as the empty string here, matching the mark used in the table.
    EXPECT_EQ(line.OutputDir.value_or(""), c.OutputDir);
    EXPECT_EQ(line.Drawings, c.Drawings);
    EXPECT_FALSE(line.ShowHelp || line.ShowVersion);
  }
}

// -s in any letter case, as -d: the system of the name as the program
// spells it, and that name as its label, for the statuses.
TEST(CommandLine, ReadsSystemNamesInAnyLetterCase) {
  // Typed goes to -s; Label is both the expected label and the name whose system is expected, so
  // "epsg:31467" must give the same system as "EPSG:31467".
  const struct {
    std::string Typed;
    std::string Label;
  } cases[] = {
      {"utm32", "UTM32"},           {"gk", "GK"},         {"Auto", "auto"},
      {"ch1903", "CH1903"},         {"wgsgeo", "WGSGeo"}, {"BESSELGEO", "BesselGeo"},
      {"epsg:31467", "EPSG:31467"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    const TCommandLineParse parse = ParseCommandLine({"-s", c.Typed, "a.dxf"});
    ASSERT_TRUE(parse.CommandLine) << parse.Error;
    const TSystemChoice& choice = parse.CommandLine->Conversion.System;
    EXPECT_EQ(choice.Label, c.Label);
    // "Auto" names no system, so there is nothing to compare with ParseSystemName.
    if (c.Label == "auto")
      EXPECT_TRUE(choice.IsAuto());
    else
      EXPECT_TRUE(choice.Named == ParseSystemName(c.Label));
  }
  // A code of PROJ's, read with or without PROJ (then the run tells).
  const TCommandLineParse proj = ParseCommandLine({"--system=epsg:27700", "a.dxf"});
  ASSERT_TRUE(proj.CommandLine) << proj.Error;
  EXPECT_EQ(proj.CommandLine->Conversion.System.Label, "EPSG:27700");
  // This code is handed on by number: the system's first step is PROJ's and the code itself is
  // kept for it.
  EXPECT_EQ(proj.CommandLine->Conversion.System.Named->FirstStep, TFirstStep::Proj);
  EXPECT_EQ(proj.CommandLine->Conversion.System.Named->EpsgCode, 27700);
}

// BETA2007 is accepted with GK, BesselGeo or auto. The last row gives it first and then HELMERT:
// the later option wins, so UTM33 is not refused, and its shift is None since HELMERT changes
// nothing for a system on WGS84.
TEST(CommandLine, DatumShift) {
  const struct {
    std::vector<std::string> Arguments;
    // The system to compare with; for rows without -s it is GK, which stands in while the system
    // is still auto.
    std::string System;
    TDatumShift Expected;
  } cases[] = {
      {{"a.dxf"}, "GK", TDatumShift::Helmert},
      {{"-d", "BETA2007", "a.dxf"}, "GK", TDatumShift::Beta2007},  // auto
      {{"-d", "BETA2007", "-s", "GK", "a.dxf"}, "GK", TDatumShift::Beta2007},
      {{"-dbeta2007", "-s", "BesselGeo", "a.dxf"}, "BesselGeo", TDatumShift::Beta2007},
      {{"--datum-shift=Beta2007", "a.dxf"}, "GK", TDatumShift::Beta2007},
      {{"--datum-shift", "BETA2007", "-d", "HELMERT", "-s", "UTM33", "a.dxf"},
       "UTM33",
       TDatumShift::None},  // UTM33 lies on WGS84
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    const TCommandLineParse parse = ParseCommandLine(c.Arguments);
    ASSERT_TRUE(parse.CommandLine) << parse.Error;
    // auto: the datum shift as Gauss-Krüger's, until the drawing tells.
    const TCoordinateSystem system = parse.CommandLine->Conversion.System.NamedOrDefault();
    EXPECT_EQ(system.DatumShift, c.Expected);
    // Only the datum shift differs from the system named.
    TCoordinateSystem named = *ParseSystemName(c.System);
    // Setting the expected shift on a freshly parsed system lets one comparison cover the other
    // fields as well: anything else that -d changed would make the two differ.
    named.DatumShift = c.Expected;
    EXPECT_TRUE(system == named);
  }
}

TEST(CommandLine, ReadsDrawingContentOptions) {
  const struct {
    std::vector<std::string> Arguments;
    bool Curves, Blocks, Points, Texts, Heights;
    // In metres; 0.05 is what a row without --tolerance expects. When the option is repeated the
    // last value counts, so 1 followed by .25 gives 0.25.
    double Tolerance;
  } cases[] = {
      {{"a.dxf"}, false, false, false, false, false, 0.05},
      {{"--curves", "--blocks", "--points", "--heights", "a.dxf"},
       true,
       true,
       true,
       false,
       true,
       0.05},
      {{"--points", "--tolerance", "0.5", "a.dxf"}, false, false, true, false, false, 0.5},
      {{"--tolerance=2e-3", "--heights", "a.dxf"}, false, false, false, false, true, 0.002},
      {{"--texts", "a.dxf"}, false, false, false, true, false, 0.05},
      {{"--tolerance=1", "--tolerance=.25", "--curves", "a.dxf"},
       true,
       false,
       false,
       false,
       false,
       0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    const TCommandLineParse parse = ParseCommandLine(c.Arguments);
    ASSERT_TRUE(parse.CommandLine) << parse.Error;
    const TConversionOptions& options = parse.CommandLine->Conversion;
    EXPECT_EQ(options.Curves, c.Curves);
    EXPECT_EQ(options.Blocks, c.Blocks);
    EXPECT_EQ(options.Points, c.Points);
    EXPECT_EQ(options.Texts, c.Texts);
    EXPECT_EQ(options.Heights, c.Heights);
    // Compared exactly, not nearly: "2e-3" must be read as the very double that the literal 0.002
    // stands for.
    EXPECT_EQ(options.ToleranceMetres, c.Tolerance);
    // Shows that an option's value is not also taken for a drawing, as the "0.5" after
    // "--tolerance" could be.
    EXPECT_EQ(parse.CommandLine->Drawings, std::vector<std::string>{"a.dxf"});
  }
}

// The least control tolerance the statuses show; control points named by
// where they came from.
TEST(CommandLine, ReadsControlPointsAndTheirTolerance) {
  // 0.001 is the smallest tolerance accepted; UsageErrors has 0.0009 refused. Without the option
  // it is 0.1.
  const struct {
    std::vector<std::string> Arguments;
    double Tolerance;
    // Empty when no control points were given, as in the rows that set only the tolerance.
    std::string Source;
  } cases[] = {
      {{"a.dxf"}, 0.1, ""},
      {{"--control-tolerance=0.001", "a.dxf"}, 0.001, ""},
      {{"--control=0,0=1,1", "--control", "1,0=2,1", "a.dxf"}, 0.1, "given with --control"},
  };
  for (const auto& c : cases) {
    const TCommandLineParse parse = ParseCommandLine(c.Arguments);
    ASSERT_TRUE(parse.CommandLine) << parse.Error;
    EXPECT_EQ(parse.CommandLine->Conversion.ControlToleranceMetres, c.Tolerance);
    EXPECT_EQ(parse.CommandLine->Conversion.ControlSource, c.Source);
  }
}

// Whether --join fits the format is decided on the final format, not on the one in force when it
// is read: in the last row gpx is current at --join, yet the later "-f osm" makes it valid.
// UsageErrors holds the reverse, where a later geojson makes it an error.
TEST(CommandLine, JoinsOsmNodesOnlyWhenAsked) {
  const struct {
    std::vector<std::string> Arguments;
    bool Join;
  } cases[] = {
      {{"-f", "osm", "a.dxf"}, false},
      {{"-f", "osm", "--join", "a.dxf"}, true},
      {{"--join", "-nfosm", "a.dxf"}, true},
      {{"-f", "gpx", "--join", "-f", "osm", "a.dxf"}, true},
  };
  for (const auto& c : cases) {
    const TCommandLineParse parse = ParseCommandLine(c.Arguments);
    ASSERT_TRUE(parse.CommandLine) << parse.Error;
    // The second argument labels a failure, so each row needs at least two.
    EXPECT_EQ(parse.CommandLine->Conversion.Join, c.Join) << c.Arguments[1];
  }
}

// The help names every EPSG code that -s takes, beside its system.
TEST(CommandLine, HelpListsTheEpsgCodes) {
  const std::string_view usage = kUsage;
  const std::size_t codes = usage.find("EPSG:");
  // Must come before substr, which throws when its start is past the end of the text.
  ASSERT_NE(codes, std::string_view::npos);
  // From the first "EPSG:" to the end of its line. Without a newline the count is huge and substr
  // cuts it at the end of the text. The entries below must therefore all stand on this one line.
  const std::string_view line = usage.substr(codes, usage.find('\n', codes) - codes);
  for (const char* listed : {"EPSG:31466, 31467, 31468, 31469 (GK)", "4314 (BesselGeo)",
                             "258NN for NN 28 to 38 and 326NN for NN 01 to 60 (UTM<NN>)",
                             "4326 (WGSGeo)", "21781 (CH1903)"})
    EXPECT_NE(line.find(listed), std::string_view::npos) << listed;
  // Searched in the whole text, since this phrase may stand on another line than the codes.
  EXPECT_NE(usage.find("or any other EPSG code PROJ knows"), std::string_view::npos);
}

// The counterpart of the "no drawing given" rows in UsageErrors: these options alone make a
// complete command line.
TEST(CommandLine, HelpAndVersionNeedNoDrawing) {
  EXPECT_TRUE(ParseCommandLine({"-h"}).CommandLine->ShowHelp);
  EXPECT_TRUE(ParseCommandLine({"--help"}).CommandLine->ShowHelp);
  EXPECT_TRUE(ParseCommandLine({"--version"}).CommandLine->ShowVersion);
}

TEST(CommandLine, UsageErrors) {
  struct TErrorCase {
    std::vector<std::string> Arguments;
    std::string Error;
  };
  // The messages show how far parsing got. "-nq" names only -q, as the letters are read one by
  // one. "--tolerance" followed by "-0.5" complains of the tolerance, so a value may begin with a
  // dash. 1e999 is beyond a double's range and is refused like inf. 1e-320 is positive but far
  // below 0.001.
  const TErrorCase cases[] = {
      {{}, "no drawing given"},
      {{"-n"}, "no drawing given"},
      {{"-x", "a.dxf"}, "unknown option -x"},
      {{"--frobnicate", "a.dxf"}, "unknown option --frobnicate"},
      {{"-nq", "a.dxf"}, "unknown option -q"},
      {{"a.dxf", "-f"}, "option -f needs a value"},
      {{"a.dxf", "--output-dir"}, "option --output-dir needs a value"},
      {{"-f", "shp", "a.dxf"}, "unknown format \"shp\" (gpx, osm, kml or geojson)"},
      {{"--invert=yes", "a.dxf"}, "option --invert takes no value"},
      {{"-s", "Mercator", "a.dxf"}, "unknown coordinate system \"Mercator\""},
      {{"--system=gk3", "a.dxf"}, "unknown coordinate system \"gk3\""},
      {{"-s", "utm0", "a.dxf"}, "unknown coordinate system \"UTM0\""},
      {{"-s", "epsg:31467a", "a.dxf"},
       "unknown EPSG code \"EPSG:31467a\" (EPSG: and the code's number, as in EPSG:27700)"},
      {{"-d", "ntv2", "a.dxf"}, "unknown datum shift \"ntv2\" (helmert or BETA2007)"},
      {{"a.dxf", "-d"}, "option -d needs a value"},
      {{"-s", "UTM32", "-d", "BETA2007", "a.dxf"},
       "the datum shift BETA2007 applies to GK and BesselGeo only"},
      {{"--datum-shift=beta2007", "--system=WGSGeo", "a.dxf"},
       "the datum shift BETA2007 applies to GK and BesselGeo only"},
      // Control characters are shown, not passed to the terminal.
      {{"-\n", "a.dxf"}, "unknown option -\\x0A"},
      {{"--fo\x1B[2Jo", "a.dxf"}, "unknown option --fo\\x1B[2Jo"},
      {{"-f", "g\tpx\x7F", "a.dxf"},
       "unknown format \"g\\x09px\\x7F\" (gpx, osm, kml or geojson)"},
      {{"-s", "GK\r", "a.dxf"}, "unknown coordinate system \"GK\\x0D\""},
      {{"--points=yes", "a.dxf"}, "option --points takes no value"},
      {{"a.dxf", "--tolerance"}, "option --tolerance needs a value"},
      {{"--tolerance=0", "a.dxf"}, "invalid tolerance \"0\" (a positive number of metres)"},
      {{"--tolerance", "-0.5", "a.dxf"},
       "invalid tolerance \"-0.5\" (a positive number of metres)"},
      {{"--tolerance=inf", "a.dxf"}, "invalid tolerance \"inf\" (a positive number of metres)"},
      {{"--tolerance=nan", "a.dxf"}, "invalid tolerance \"nan\" (a positive number of metres)"},
      {{"--tolerance=1e999", "a.dxf"},
       "invalid tolerance \"1e999\" (a positive number of metres)"},
      {{"--tolerance=5cm", "a.dxf"}, "invalid tolerance \"5cm\" (a positive number of metres)"},
      {{"--tolerance=", "a.dxf"}, "invalid tolerance \"\" (a positive number of metres)"},
      {{"--tolerance= 1", "a.dxf"}, "invalid tolerance \" 1\" (a positive number of metres)"},
      {{"--tolerance=0,05", "a.dxf"},
       "invalid tolerance \"0,05\" (a positive number of metres)"},
      // The statuses show the control tolerance in millimetres.
      {{"--control-tolerance=1e-320", "a.dxf"},
       "invalid control tolerance \"1e-320\" (a number of metres, 0.001 or more)"},
      {{"--control-tolerance", "0.0009", "a.dxf"},
       "invalid control tolerance \"0.0009\" (a number of metres, 0.001 or more)"},
      {{"--control-tolerance=0", "a.dxf"},
       "invalid control tolerance \"0\" (a number of metres, 0.001 or more)"},
      {{"--control-tolerance=inf", "a.dxf"},
       "invalid control tolerance \"inf\" (a number of metres, 0.001 or more)"},
      {{"--control-tolerance=nan", "a.dxf"},
       "invalid control tolerance \"nan\" (a number of metres, 0.001 or more)"},
      // Joined nodes are OSM's alone, whichever option comes first.
      {{"--join", "a.dxf"}, "--join applies to OSM only (-f osm)"},
      {{"--join", "-f", "kml", "a.dxf"}, "--join applies to OSM only (-f osm)"},
      {{"-f", "osm", "--join", "-f", "geojson", "a.dxf"},
       "--join applies to OSM only (-f osm)"},
      {{"--join=yes", "-f", "osm", "a.dxf"}, "option --join takes no value"},
      {{"-f", "osm", "--join"}, "no drawing given"},
  };
  for (const TErrorCase& c : cases) {
    const TCommandLineParse parse = ParseCommandLine(c.Arguments);
    EXPECT_FALSE(parse.CommandLine) << c.Error;
    // The whole text is compared, so any change of wording in the parser needs the same change in
    // the table.
    EXPECT_EQ(parse.Error, c.Error);
  }
}

// A control file is read to its last line, or refused naming the cap it
// passes: 16 MiB, or 100,000 points.
TEST(CommandLine, ReadsAControlFileWholeOrRefusesIt) {
  const std::string header = "name,x,y,X,Y\n";
  // Each point line is 21 bytes, so even 100,001 of them with the header make 2,100,034 bytes, far
  // below 16 MiB: these files can only meet the cap on points.
  const auto points = [&](std::size_t count) {
    std::string text = header;
    for (std::size_t i = 0; i < count; ++i) text += "P,1,2,491000,5412000\n";
    return text;
  };
  // Points of long names, as many as fill 16 MiB and a line more: fewer
  // than 100,000 all the same.
  std::string overSize = header;
  // 170 bytes a line. With the 13 bytes of the header, the loop stops after 98,690 lines at
  // 16,777,313 bytes, 97 more than 16 MiB, so it is the size that is refused and not the number of
  // points.
  const std::string longPoint = std::string(150, 'P') + ",1,2,491000,5412000\n";
  while (overSize.size() <= (std::size_t{16} << 20)) overSize += longPoint;
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Error;  // "@" for the file's path; empty: read
    // Checked only for a file that is read; the refused rows leave it 0.
    std::size_t Points;
  };
  // The rows also fix which fault is told first. A bad line after 100,000 points is reported for
  // its x, not as one point too many, whereas a file past 16 MiB is refused for its size even when
  // its last line is bad.
  const TCase cases[] = {
      {"the most points", points(100000), "", 100000},
      {"its last line not a point", points(100000) + "Z,x,2,491000,5412000\n",
       "line 100002 of the control file @: its x is no number", 0},
      {"one point too many", points(100001),
       "line 100002 of the control file @: it is one point more than the 100,000 a control "
       "file may hold; give fewer points",
       0},
      {"a line past 16 MiB", overSize,
       "the control file @ holds more than 16 MiB, more than a control file may (100,000 "
       "points at most); give fewer points",
       0},
      {"a line past 16 MiB, not a point", overSize + "Z,x,2,491000,5412000\n",
       "the control file @ holds more than 16 MiB, more than a control file may (100,000 "
       "points at most); give fewer points",
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const testing::TempDir dir;
    // The path is known only once the file is written, which is why the table holds "@" in its
    // place.
    const std::string path = dir.Write("points.csv", c.Bytes);
    const TCommandLineParse parse =
        ParseCommandLine({"-s", "UTM32", "--control-file", path, "a.dxf"});
    if (c.Error.empty()) {
      ASSERT_TRUE(parse.CommandLine) << parse.Error;
      EXPECT_EQ(parse.CommandLine->Conversion.ControlPoints.size(), c.Points);
    } else {
      std::string error = c.Error;
      // Replaces the first "@" only, so an expected error must hold exactly one; with none,
      // replace would throw.
      error.replace(error.find('@'), 1, path);
      EXPECT_FALSE(parse.CommandLine);
      EXPECT_EQ(parse.Error, error);
    }
  }
}

}  // namespace
}  // namespace vectrail
