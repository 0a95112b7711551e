// The converter form driven through its handlers, with a scripted window,
// dialogs and settings: every rule of the form, without a toolkit.
#include "form/converter_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/conversion_status.h"
#include "core/current_directory.h"
#include "core/paths.h"
#include "form/scripted_dialogs.h"
#include "form/scripted_view.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/proj_presence.h"
#include "geodesy/system_choice.h"
#include "geodesy/system_name.h"
#include "support/beta2007_grid.h"
#include "support/line_drawing.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::TScriptedDialogs;
using testing::TScriptedSettings;
using testing::TScriptedView;
using Strings = std::vector<std::string>;

using testing::kDrawingWithBadCode;
using testing::kLineDrawing;
using testing::kReadyOneLine;
const std::string kGaussKrueger =
    "Gauss-Kr\xC3\xBC"
    "ger";
const std::string kOtherEpsg = "Other (EPSG code)\xE2\x80\xA6";

std::string Replaced(std::string text, const std::string& what, const std::string& by) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
  return text;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

int IndexOf(const std::vector<TFormChoice>& choices, const std::string& caption) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].Caption == caption) return static_cast<int>(i);
  ADD_FAILURE() << "no entry " << caption;
  return 0;
}

// The form over its scripted window, created as the window creates it.
// The program lies in a directory of its own.
struct TFormUnderTest {
  explicit TFormUnderTest(std::string programPath = "") : ProgramPath(std::move(programPath)) {
    Form.FormCreate();
  }
  explicit TFormUnderTest(TScriptedSettings settings, bool projFound = true)
      : Settings(std::move(settings)), ProjFound(projFound) {
    Form.FormCreate();
  }

  void ChooseInput(const std::string& path) {
    Dialogs.Files.emplace_back(path);
    Form.Button1Click();
  }
  void ChooseOutput(const std::string& directory) {
    Dialogs.Directories.emplace_back(directory);
    Form.Button2Click();
  }
  void PickSystem(const std::string& caption) {
    Form.SystemChanged(IndexOf(Form.SystemChoices(), caption));
  }
  void PickDatumShift(const std::string& caption) {
    Form.DatumShiftChanged(IndexOf(Form.DatumShiftChoices(), caption));
  }
  Strings Messages() const { return Dialogs.Described(); }

  TScriptedView View;
  TScriptedDialogs Dialogs;
  TScriptedSettings Settings;
  std::string ProgramPath;
  // Whatever the machine has: the form's own rules decide, not its PROJ.
  bool ProjFound = true;
  TConverterForm Form{View, Dialogs, Settings, ProgramPath, ProjFound};
};

TEST(ConverterForm, StartState) {
  TFormUnderTest window;
  EXPECT_EQ(window.View.InputFile, "");
  EXPECT_EQ(window.View.OutputDir, "");
  EXPECT_FALSE(window.View.ConvertEnabled);
  EXPECT_FALSE(window.View.OsmOptionsVisible);
  EXPECT_FALSE(window.View.OsmWaysEnabled);
  EXPECT_FALSE(window.Form.Join());
  EXPECT_TRUE(window.View.DatumShiftEnabled);  // Automatic may find Gauss-Krüger
  EXPECT_TRUE(window.View.Statuses.empty());
  EXPECT_EQ(window.Form.Format(), TOutputFormat::Gpx);
  EXPECT_EQ(window.Form.SystemIndex(), 0);
  EXPECT_EQ(window.Form.DatumShiftIndex(), 0);
  for (TLineWork box : {TLineWork::Curves, TLineWork::Blocks, TLineWork::Points,
                        TLineWork::Heights, TLineWork::Texts})
    EXPECT_FALSE(window.Form.LineWork(box));
  EXPECT_TRUE(window.Dialogs.Messages.empty());
  EXPECT_EQ(TConverterForm::CurvesHint(),
            "Also ellipses and curved polyline segments; as points within 0.05 m of the curve");
}

// Every UTM zone can be chosen, the common systems first, each by a name
// the command line takes too; last the entry that asks for an EPSG code.
TEST(ConverterForm, ChoiceTables) {
  TFormUnderTest window;
  const std::vector<TFormChoice>& systems = window.Form.SystemChoices();
  ASSERT_EQ(systems.size(), 5u + 60u + 2u);
  const Strings common{"Automatic",  "Gauss-Kr\xC3\xBCger", "UTM zone 32",   "UTM zone 33",
                       "Swiss grid", "WGS84 degrees",       "Bessel degrees"};
  for (std::size_t i = 0; i < common.size(); ++i) EXPECT_EQ(systems[i].Caption, common[i]);
  std::set<std::string> captions, names;
  for (const TFormChoice& choice : systems) {
    captions.insert(choice.Caption);
    names.insert(choice.Name);
    if (choice.Name != "auto" && !choice.Name.empty() && choice.Name != "control points") {
      EXPECT_TRUE(ParseSystemName(choice.Name).has_value()) << choice.Name;
    }
  }
  EXPECT_EQ(captions.size(), systems.size());
  EXPECT_EQ(names.size(), systems.size());
  for (int zone = 1; zone <= 60; ++zone) {
    const std::string caption = "UTM zone " + std::to_string(zone);
    const TFormChoice& choice = systems[static_cast<std::size_t>(IndexOf(systems, caption))];
    EXPECT_EQ(choice.Name, "UTM" + std::to_string(zone));
  }
  EXPECT_EQ(systems[7].Caption, "UTM zone 1");
  EXPECT_EQ(systems[systems.size() - 3].Caption, "UTM zone 60");
  EXPECT_EQ(systems[systems.size() - 2].Caption, "Local: place by control points\xE2\x80\xA6");
  EXPECT_EQ(systems.back().Caption, kOtherEpsg);
  EXPECT_EQ(systems.back().Name, "");
  // The window shows them as the form holds them, Automatic chosen.
  EXPECT_EQ(window.View.Choices[TChoiceBox::System].first.size(), systems.size());
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), "Automatic");
  EXPECT_EQ(window.View.Selected(TChoiceBox::DatumShift), "Seven parameters");

  const std::vector<TFormChoice>& shifts = window.Form.DatumShiftChoices();
  ASSERT_EQ(shifts.size(), 2u);
  EXPECT_EQ(shifts[0].Caption, "Seven parameters");
  EXPECT_EQ(ParseDatumShiftName(shifts[0].Name), TDatumShift::Helmert);
  EXPECT_EQ(shifts[1].Caption, "BETA2007 grid");
  EXPECT_EQ(ParseDatumShiftName(shifts[1].Name), TDatumShift::Beta2007);
}

// Convert is enabled exactly while both fields hold a path, whatever the
// order they were filled in and after either dialog is cancelled.
struct TConvertRuleCase {
  const char* Name;
  Strings Steps;
  bool InputShown;
  bool OutputShown;
  Strings Messages;
};

class ConvertRule : public ::testing::TestWithParam<TConvertRuleCase> {};

TEST_P(ConvertRule, EnabledWhileBothFieldsHoldAPath) {
  const TConvertRuleCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write("plan.dxf", kLineDrawing);
  TFormUnderTest window;
  for (const std::string& step : c.Steps) {
    if (step == "input") window.ChooseInput(input);
    if (step == "output") window.ChooseOutput(dir.Path().string());
    if (step == "cancel input") window.Form.Button1Click();  // no answer: cancelled
    if (step == "cancel output") window.Form.Button2Click();
  }
  EXPECT_EQ(window.View.InputFile, c.InputShown ? input : "");
  EXPECT_EQ(window.View.OutputDir, c.OutputShown ? dir.Path().string() : "");
  EXPECT_EQ(window.View.ConvertEnabled, c.InputShown && c.OutputShown);
  EXPECT_EQ(window.Messages(), c.Messages);
}

const Strings kNoInputWarning{"warning: No input file selected"};
INSTANTIATE_TEST_SUITE_P(
    Steps, ConvertRule,
    ::testing::Values(
        TConvertRuleCase{"InputOnly", {"input"}, true, false, {}},
        TConvertRuleCase{"OutputOnly", {"output"}, false, true, {}},
        TConvertRuleCase{"InputOutput", {"input", "output"}, true, true, {}},
        TConvertRuleCase{"OutputInput", {"output", "input"}, true, true, {}},
        TConvertRuleCase{"OpenDialogCancelled",
                         {"input", "output", "cancel input"},
                         false,
                         true,
                         kNoInputWarning},
        TConvertRuleCase{
            "ChooserCancelled", {"input", "output", "cancel output"}, true, false, {}},
        TConvertRuleCase{"ChosenAgainAfterACancel",
                         {"output", "cancel input", "input"},
                         true,
                         true,
                         kNoInputWarning}),
    [](const auto& test) { return std::string(test.param.Name); });

// Where the directory chooser opens.
struct TChooserStartCase {
  const char* Name;
  const char* Drawing;  // relative to a fresh directory; empty: none chosen
  bool CancelOpenDialogAfter;
  bool RemoveDrawingsDirectory;
  const char* Expected;  // "@" stands for the fresh directory, "." for the current one
};

class ChooserStart : public ::testing::TestWithParam<TChooserStartCase> {};

TEST_P(ChooserStart, Opens) {
  const TChooserStartCase& c = GetParam();
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "survey");
  std::filesystem::create_directory(dir.Path() / "bin");
  TFormUnderTest window((dir.Path() / "bin" / "vectrail").string());
  if (*c.Drawing != '\0') window.ChooseInput((dir.Path() / c.Drawing).string());
  if (c.CancelOpenDialogAfter) window.Form.Button1Click();
  if (c.RemoveDrawingsDirectory) std::filesystem::remove(dir.Path() / "survey");
  window.Form.Button2Click();
  const std::string expected = std::string(c.Expected) == "."
                                   ? std::filesystem::current_path().string()
                                   : (dir.Path() / c.Expected).string();
  EXPECT_EQ(window.Dialogs.ChooserStarts, Strings{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserStart,
    ::testing::Values(
        TChooserStartCase{"InputsDirectory", "survey/plan.dxf", false, false, "survey"},
        TChooserStartCase{"InputsDirectoryAfterACancel", "survey/plan.dxf", true, false,
                          "survey"},
        TChooserStartCase{"BeforeAnyInputBesideTheProgram", "", false, false, "bin"},
        TChooserStartCase{"InputsDirectoryGone", "survey/plan.dxf", false, true, "."}),
    [](const auto& test) { return std::string(test.param.Name); });

// A drawing in the root: the chooser opens at the root itself, not at the
// empty text before the drawing's name.
TEST(ConverterForm, ChooserStartsAtTheRootForADrawingThere) {
  TFormUnderTest window;
  window.ChooseInput("/plan.dxf");
  window.Form.Button2Click();
  EXPECT_EQ(window.Dialogs.ChooserStarts,
            Strings{std::filesystem::current_path().root_path().string()});
}

// Hiding the OSM options keeps their marks, and a hidden "Invert" mark
// still inverts a GPX conversion.
TEST(ConverterForm, OsmOptionsKeepTheirMarks) {
  TempDir dir;
  TFormUnderTest window;
  window.ChooseInput(dir.Write("plan.dxf",
                               "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n66\n1\n"
                               "0\nVERTEX\n10\n3500000\n20\n5500000\n"
                               "0\nVERTEX\n10\n3500100\n20\n5500000\n"
                               "0\nVERTEX\n10\n3500100\n20\n5500100\n"
                               "0\nSEQEND\n0\nENDSEC\n0\nEOF\n"));
  window.ChooseOutput(dir.Path().string());
  const auto trackPoints = [&dir] {
    Strings points;
    std::istringstream gpx(ReadFileBytes(dir.File("plan.gpx")));
    for (std::string line; std::getline(gpx, line);)
      if (line.find("<trkpt") != std::string::npos) points.push_back(line);
    return points;
  };

  window.Form.RadioButton2Click();
  EXPECT_TRUE(window.View.OsmOptionsVisible);
  EXPECT_EQ(window.Form.Format(), TOutputFormat::Osm);
  window.Form.CheckBox1Click(true);
  window.Form.CheckBox2Click(true);
  window.Form.RadioButton1Click();
  EXPECT_FALSE(window.View.OsmOptionsVisible);
  EXPECT_EQ(window.Form.Format(), TOutputFormat::Gpx);
  window.Form.Button3Click();
  const Strings inverted = trackPoints();

  window.Form.RadioButton2Click();
  window.Form.CheckBox2Click(false);
  window.Form.RadioButton1Click();
  window.Form.Button3Click();
  Strings plain = trackPoints();
  ASSERT_EQ(plain.size(), 3u);
  std::reverse(plain.begin(), plain.end());
  EXPECT_EQ(inverted, plain);
  EXPECT_TRUE(window.Dialogs.Messages.empty());
}

// Each radio button chooses its format, coming from another: the file that
// Convert writes, and the options that apply to it. The OSM options show
// and "OSM ways" is on for OSM only; Heights is on for every format with
// heights (all but OSM).
struct TFormatCase {
  const char* Name;
  void (TConverterForm::*Click)();
  void (TConverterForm::*ClickBefore)();
  TOutputFormat Format;
  const char* File;    // written from plan.dxf
  const char* Marker;  // in that file
  bool Osm;            // OSM options shown, OSM ways on, Heights off
};

class FormatChoice : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatChoice, WritesItsFileWithItsOptions) {
  const TFormatCase& c = GetParam();
  TempDir dir;
  TFormUnderTest window;
  window.Form.ChooseDrawing(dir.Write("plan.dxf", kLineDrawing));
  (window.Form.*c.ClickBefore)();
  (window.Form.*c.Click)();
  EXPECT_EQ(window.Form.Format(), c.Format);
  EXPECT_EQ(window.Form.OptionsForRun().Format, c.Format);
  EXPECT_EQ(window.View.OsmOptionsVisible, c.Osm);
  EXPECT_EQ(window.View.OsmWaysEnabled, c.Osm);
  EXPECT_EQ(window.View.HeightsEnabled, !c.Osm);
  window.Form.Button3Click();
  EXPECT_EQ(window.View.Status(), kReadyOneLine);
  Strings files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (Strings{"plan.dxf", c.File}));
  EXPECT_NE(ReadFileBytes(dir.File(c.File)).find(c.Marker), std::string::npos);
  EXPECT_TRUE(window.Dialogs.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    RadioButtons, FormatChoice,
    ::testing::Values(TFormatCase{"Gpx", &TConverterForm::RadioButton1Click,
                                  &TConverterForm::RadioButton4Click, TOutputFormat::Gpx,
                                  "plan.gpx", "<gpx ", false},
                      TFormatCase{"Osm", &TConverterForm::RadioButton2Click,
                                  &TConverterForm::RadioButton3Click, TOutputFormat::Osm,
                                  "plan.osm", "<osm ", true},
                      TFormatCase{"Kml", &TConverterForm::RadioButton3Click,
                                  &TConverterForm::RadioButton2Click, TOutputFormat::Kml,
                                  "plan.kml", "<kml xmlns=\"http://www.opengis.net/kml/2.2\">",
                                  false},
                      TFormatCase{"GeoJson", &TConverterForm::RadioButton4Click,
                                  &TConverterForm::RadioButton2Click, TOutputFormat::GeoJson,
                                  "plan.geojson", "\"type\":\"FeatureCollection\"", false}),
    [](const auto& test) { return std::string(test.param.Name); });

// "Join ways at shared nodes" is off at first start, remembered as the line
// work is, and reaches the run; the box is on with OSM only and keeps its
// mark meanwhile.
TEST(ConverterForm, JoinIsRememberedAndReachesTheRun) {
  TScriptedSettings settings;
  {
    TFormUnderTest window(settings);
    EXPECT_FALSE(window.Form.OptionsForRun().Join);
    window.Form.RadioButton2Click();
    EXPECT_TRUE(window.View.OsmWaysEnabled);
    window.Form.CheckBox8Click(true);
    window.Form.RadioButton3Click();
    EXPECT_FALSE(window.View.OsmWaysEnabled);
    EXPECT_TRUE(window.Form.Join());
    settings = window.Settings;
  }
  EXPECT_EQ(settings.Values["conversion/join"], "true");
  TFormUnderTest window(settings);
  EXPECT_TRUE(window.Form.Join());
  EXPECT_EQ(window.Form.Format(), TOutputFormat::Gpx);
  window.Form.RadioButton2Click();
  EXPECT_TRUE(window.Form.OptionsForRun().Join);
  window.Form.CheckBox8Click(false);
  EXPECT_FALSE(window.Form.OptionsForRun().Join);
  EXPECT_EQ(window.Settings.Values["conversion/join"], "false");
}

TEST(ConverterForm, Help) {
  TFormUnderTest window;
  window.Form.Button4Click();
  const Strings lines{
      "Program vectrail Version 1.4 2009-10-06 by Brenkow (vectrail@example.org)",
      "",
      "Reads the POLYLINE, LWPOLYLINE and LINE entities of the SECTION ENTITIES from an DXF "
      "File",
      "(Gauss Krueger Coordinates including strip number, UTM or Swiss grid: Automatic finds "
      "which from the numbers, the drawing's GEODATA or a .prj file beside it; local drawings "
      "are refused. Or choose the coordinate system: degrees, or any EPSG code under Other)",
      "",
      "Writes a GPX File, one track per POLYLINE/LWPOLYLINE/LINE(Readable by JOSM)",
      "or an OSM File, one way per POLYLINE/LWPOLYLINE/LINE",
      "or a KML File (Google Earth), one placemark per POLYLINE/LWPOLYLINE/LINE in its drawing "
      "colour, a folder per layer",
      "or a GeoJSON File (web maps, QGIS), one feature per POLYLINE/LWPOLYLINE/LINE with its "
      "layer and colour",
      "",
      "Without line work options ARCs, CIRCLEs, ELLIPSEs, SPLINEs, BLOCKs (INSERT) and POINTs "
      "are not converted, curved polyline segments are straight; the status line counts what "
      "was left out. Polygon meshes are never converted.",
      "",
      "Line work options:",
      "Arcs, circles, splines: each ARC, CIRCLE, ELLIPSE and SPLINE becomes a track/way too, "
      "its "
      "points within 0.05 m of the curve, curved polyline segments as well. A circle's track "
      "is "
      "closed.",
      "Blocks (INSERT): the entities of every inserted BLOCK are converted where the INSERT "
      "places them.",
      "Points (waypoints/nodes): each POINT becomes a GPX waypoint (before the tracks), an "
      "OSM node or a KML/GeoJSON point.",
      "Heights (GPX): every point of a GPX, KML or GeoJSON file gets the Z of the drawing as "
      "height (OSM has no heights).",
      "Texts (waypoints/nodes): each TEXT and MTEXT becomes a point named by its text.",
      "",
      "OSM options:",
      "if the first checkbox is checked, the generated OSM ways will get the name of their dxf "
      "layer as name tag.",
      "if the second checkbox is checked, the order of the generated ways will be inverted.",
      "OSM ways: if Join ways at shared nodes is checked, vertices at the same position are "
      "one node, so that lines that meet are connected in JOSM.",
      "",
      "",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  EXPECT_EQ(window.Messages(), Strings{"information: " + text});
  EXPECT_TRUE(window.View.Statuses.empty());
  EXPECT_EQ(window.View.InputFile, "");
  EXPECT_FALSE(window.View.ConvertEnabled);
}

TEST(ConverterForm, ExitClosesTheWindow) {
  TFormUnderTest window;
  window.Form.Button5Click();
  EXPECT_TRUE(window.View.Closed);
  EXPECT_TRUE(window.Dialogs.Messages.empty());
}

// "Ready. P/LW/L ..." for a fixture, counted from its record of entities.
std::string ReadyLineOf(const std::string& fixture, std::size_t& entities) {
  std::istringstream record(
      ReadFileBytes(std::string(VECTRAIL_TEST_DATA_DIR "/dxf/") + fixture + ".entities.txt"));
  int polylines = 0, lwPolylines = 0, lines = 0;
  std::string leftOut;  // what a default run leaves out: "; not converted: 1 ARC"
  const auto startsWith = [](const std::string& line, std::string_view start) {
    return line.compare(0, start.size(), start) == 0;
  };
  for (std::string line; std::getline(record, line);) {
    if (startsWith(line, "entity P ")) ++polylines;
    if (startsWith(line, "entity LW ")) ++lwPolylines;
    if (startsWith(line, "entity L ")) ++lines;
    if (startsWith(line, "not-converted ")) leftOut = "; not converted: " + line.substr(14);
  }
  entities = static_cast<std::size_t>(polylines + lwPolylines + lines);
  return "Ready. " + std::to_string(polylines) + "/" + std::to_string(lwPolylines) + "/" +
         std::to_string(lines) + " POLYLINEs/LWPOLYLINEs/LINEs converted" + leftOut + ".";
}

// A committed drawing converted from the form in each format.
struct TFixtureCase {
  const char* Fixture;
  bool Osm;
};

class ConvertsFixture : public ::testing::TestWithParam<TFixtureCase> {};

TEST_P(ConvertsFixture, AsChosen) {
  const TFixtureCase& c = GetParam();
  std::size_t entities = 0;
  const std::string ready = ReadyLineOf(c.Fixture, entities);
  TempDir dir;
  TFormUnderTest window;
  window.ChooseInput(std::string(VECTRAIL_TEST_DATA_DIR "/dxf/") + c.Fixture + ".dxf");
  window.ChooseOutput(dir.Path().string());
  if (c.Osm) {
    window.Form.RadioButton2Click();
    window.Form.CheckBox1Click(true);
  }
  window.Form.Button3Click();

  EXPECT_EQ(window.View.Statuses.front(), kConvertingStatus);
  EXPECT_EQ(window.View.Status(), ready);
  EXPECT_GE(window.View.PendingEventsProcessed, 1);
  EXPECT_TRUE(window.Dialogs.Messages.empty());
  EXPECT_TRUE(window.View.ConvertEnabled);
  const std::string output =
      ReadFileBytes(dir.File(std::string(c.Fixture) + (c.Osm ? ".osm" : ".gpx")));
  EXPECT_EQ(output.rfind("<?xml version=\"1.0\" encoding=", 0), 0u);
  if (c.Osm) {
    EXPECT_EQ(Count(output, "<way "), entities);
    EXPECT_EQ(Count(output, "<tag k=\"name\""), entities);
  } else {
    EXPECT_EQ(Count(output, "<trk>"), entities);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ConvertsFixture,
                         ::testing::Values(TFixtureCase{"r12_polylines", false},
                                           TFixtureCase{"r2000_lwpolylines", true}),
                         [](const auto& test) {
                           return std::string(test.param.Fixture) +
                                  (test.param.Osm ? "_OsmWithNameTags" : "_Gpx");
                         });

// A drawing whose lines all end in CR CR LF after a faulty copy: every line
// is a malformed code line. "OK" goes on to the next, "Abbrechen" ends the
// conversion at once; neither replaces an earlier output.
class GroupCodeError : public ::testing::TestWithParam<bool> {};

TEST_P(GroupCodeError, AskedOkOrAbbrechen) {
  const bool goOn = GetParam();
  TempDir dir;
  const std::string input =
      dir.Write("plan.dxf",
                "0\r\r\nSECTION\r\r\n2\r\r\nENTITIES\r\r\n0\r\r\nENDSEC\r\r\n0\r\r\nEOF\r\r\n");
  const std::string earlier = dir.Write("plan.gpx", "earlier run");
  TFormUnderTest window;
  window.ChooseInput(input);
  window.ChooseOutput(dir.Path().string());
  window.Dialogs.MessageAnswers.assign(8, goOn);
  window.Form.Button3Click();

  Strings expected;
  for (int line = 1; line <= (goOn ? 8 : 1); ++line)
    expected.push_back("error OK/Abbrechen: Fehler in Zeile " + std::to_string(line) +
                       ": Gruppennummer ist keine positive ganze Zahl.");
  EXPECT_EQ(window.Messages(), expected);
  EXPECT_EQ(window.View.Status(),
            goOn ? "No ENTITIES section in " + input + "."
                 : std::string("Conversion cancelled at line 1; nothing was written."));
  EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
  EXPECT_TRUE(window.View.ConvertEnabled);
}

INSTANTIATE_TEST_SUITE_P(Answers, GroupCodeError, ::testing::Values(true, false),
                         [](const auto& test) {
                           return std::string(test.param ? "Ok" : "Abbrechen");
                         });

// A Convert handled while a conversion runs, in the pass that paints
// "Converting..." or from inside the group-code box, starts no second one.
TEST(ConverterForm, ConvertDuringAConversionIsIgnored) {
  TempDir dir;
  TFormUnderTest window;
  window.ChooseInput(dir.Write("plan.dxf", kDrawingWithBadCode));
  window.ChooseOutput(dir.Path().string());
  int queuedClicks = 1;
  window.View.PendingEvents = [&] {
    if (queuedClicks-- > 0) window.Form.Button3Click();
  };
  Strings statusesSeen;
  window.Dialogs.WhileMessageShown = [&] {
    statusesSeen.push_back(window.View.Status());
    if (statusesSeen.size() < 3) window.Form.Button3Click();  // bounded, should it recurse
  };
  window.Form.Button3Click();

  const std::string box =
      "error OK/Abbrechen: Fehler in Zeile 5: Gruppennummer ist keine positive ganze Zahl.";
  EXPECT_EQ(window.Messages(), Strings{box});
  EXPECT_EQ(statusesSeen, Strings{"Converting..."});
  EXPECT_EQ(window.View.Statuses, Strings({"Converting...", kReadyOneLine}));

  // Afterwards Convert converts again.
  window.Dialogs.WhileMessageShown = nullptr;
  window.Form.Button3Click();
  EXPECT_EQ(window.Messages(), Strings({box, box}));
  EXPECT_EQ(window.View.Status(), kReadyOneLine);
}

TEST(ConverterForm, IoFailureIsShownAndTheFormGoesOn) {
  TempDir dir;
  const std::string missing = dir.File("missing.dxf");
  TFormUnderTest window;
  window.ChooseInput(missing);
  window.ChooseOutput(dir.Path().string());
  window.Form.Button3Click();
  EXPECT_EQ(window.Messages(), Strings{"error: " + missing + ": No such file or directory"});
  EXPECT_EQ(window.View.Status(), "Cannot open " + missing + ": No such file or directory");

  window.ChooseInput(dir.Write("plan.dxf", kLineDrawing));
  window.Form.Button3Click();
  EXPECT_EQ(window.View.Status(), kReadyOneLine);
  EXPECT_EQ(window.Messages().size(), 1u);
}

TEST(ConverterForm, SaysThatALineWithoutItsCoordinatesIsLeftOut) {
  TempDir dir;
  TFormUnderTest window;
  window.ChooseInput(dir.Write("plan.dxf", testing::kLineWithoutCoordinatesDrawing));
  window.ChooseOutput(dir.Path().string());
  window.Form.Button3Click();
  EXPECT_EQ(window.View.Status(), testing::kReadyLineWithoutCoordinates);
  EXPECT_TRUE(window.Messages().empty());
}

// An exception that escapes a handler is shown in an error box; the form
// keeps its state and goes on.
TEST(ConverterForm, ExceptionInAHandlerIsShown) {
  TempDir dir;
  const std::string input = dir.Write("plan.dxf", kLineDrawing);
  TFormUnderTest window;
  window.ChooseInput(input);
  window.Dialogs.OpenDialogFailure = "the file system went away";
  window.Form.Button1Click();
  EXPECT_EQ(window.Messages(), Strings{"error: the file system went away"});
  EXPECT_EQ(window.View.InputFile, input);

  window.Form.SystemChanged(static_cast<int>(window.Form.SystemChoices().size()));
  EXPECT_EQ(window.Messages().size(), 2u);
  EXPECT_EQ(window.Dialogs.Messages.back().Kind, TMessageKind::Error);
  EXPECT_EQ(window.Form.SystemIndex(), 0);

  window.ChooseInput(input + "2");
  EXPECT_EQ(window.View.InputFile, input + "2");
  EXPECT_EQ(window.Messages().size(), 2u);
}

// The drawing named on the command line is taken as if confirmed in the
// open dialog, made absolute, with its folder as the output directory.
TEST(ConverterForm, DrawingFromTheCommandLine) {
  TempDir dir;
  const std::string path = dir.Write("plan.dxf", kLineDrawing);
  const std::filesystem::path previousDirectory = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  TFormUnderTest window;
  window.Form.ChooseDrawing("plan.dxf");
  std::filesystem::current_path(previousDirectory);

  EXPECT_EQ(window.View.InputFile, path);
  EXPECT_EQ(window.View.OutputDir, dir.Path().string());
  EXPECT_TRUE(window.View.ConvertEnabled);
  window.Form.Button2Click();
  window.Form.Button1Click();
  EXPECT_EQ(window.Dialogs.ChooserStarts, Strings{dir.Path().string()});
  EXPECT_EQ(window.Dialogs.OpenDialogStarts, Strings{path});
}

// What a drag carries is a drawing only as one file named .dxf in any case.
TEST(ConverterForm, DroppedDrawing) {
  const struct {
    Strings Paths;
    bool Taken;
  } cases[] = {
      {{"/survey/plan.dxf"}, true},
      {{"/survey/plan.DXF"}, true},
      {{"/survey/plan.Dxf"}, true},
      {{"/survey/.dxf"}, true},
      {{"/survey/plan.txt"}, false},
      {{"/survey/plan.dxf.bak"}, false},
      {{"/survey/plandxf"}, false},
      {{"/survey.dxf/plan"}, false},
      {{}, false},
      {{"/survey/plan.dxf", "/survey/other.dxf"}, false},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> drawing = TConverterForm::DroppedDrawing(c.Paths);
    EXPECT_EQ(drawing.has_value(), c.Taken) << ::testing::PrintToString(c.Paths);
    if (c.Taken && drawing) {
      EXPECT_EQ(*drawing, c.Paths.front());
    }
  }
}

// The system chosen in the form, or found by Automatic: the statuses are
// the command line's (tests/cli/system_choice_test.cpp holds the positions
// against cs2cs); a refused drawing leaves the earlier output.
struct TSystemChoiceCase {
  const char* Name;
  std::string Drawing;  // the ENTITIES section's body
  std::string System;
  const char* DatumShift;
  bool DatumShiftEnabled;
  std::string Status;  // "@" for the drawing's path
};

std::string Line(const char* x1, const char* y1, const char* x2, const char* y2) {
  return std::string("0\nLINE\n10\n") + x1 + "\n20\n" + y1 + "\n11\n" + x2 + "\n21\n" + y2 +
         "\n";
}

// Ends the ENTITIES section and adds a GEODATA object that places the
// drawing's 0/0 at 565000/5933000 of EPSG:`code`, north up, in metres.
std::string Geodata(const char* code) {
  return std::string(
             "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nGEODATA\n5\n1A\n100\nAcDbGeoData\n90\n3\n"
             "70\n1\n10\n0\n20\n0\n11\n565000\n21\n5933000\n40\n1\n12\n0\n22\n1\n95\n1\n"
             "301\n<Dictionary><ProjectedCoordinateSystem id=\"X\"></ProjectedCoordinateSystem>"
             "<Alias id=\"") +
         code +
         "\" type=\"CoordinateSystem\"><Namespace>EPSG Code</Namespace></Alias>"
         "</Dictionary>\n";
}

class SystemChoice : public ::testing::TestWithParam<TSystemChoiceCase> {};

TEST_P(SystemChoice, ReachesTheJob) {
  const TSystemChoiceCase& c = GetParam();
  TempDir dir;
  const std::string input =
      dir.Write("plan.dxf", "0\nSECTION\n2\nENTITIES\n" + c.Drawing + "0\nENDSEC\n0\nEOF\n");
  const std::string earlier = dir.Write("plan.gpx", "earlier run");
  TFormUnderTest window;
  window.Form.ChooseDrawing(input);
  window.PickDatumShift(c.DatumShift);
  window.PickSystem(c.System);
  EXPECT_EQ(window.View.DatumShiftEnabled, c.DatumShiftEnabled);
  if (std::string_view(c.DatumShift) == "BETA2007 grid" && c.DatumShiftEnabled) {
    VECTRAIL_SKIP_WITHOUT_BETA2007_GRID();
  }
  window.Form.Button3Click();
  EXPECT_EQ(window.View.Status(), Replaced(c.Status, "@", input));
  const bool converted = c.Status.rfind("Ready.", 0) == 0;
  EXPECT_EQ(ReadFileBytes(earlier) == "earlier run", !converted);
  EXPECT_TRUE(window.Dialogs.Messages.empty());
}

const std::string kReady = kReadyOneLine;
const std::string kLocal =
    "the drawing has local coordinates, not map coordinates; choose the system under System "
    "of the drawing";
const std::string kOrDegrees = ", WGS84 degrees if the numbers are degrees";
const std::string kNothing = "; nothing was written.";
INSTANTIATE_TEST_SUITE_P(
    Systems, SystemChoice,
    ::testing::Values(
        TSystemChoiceCase{"Utm32Found", Line("32512345", "5500000", "32512400", "5500100"),
                          "Automatic", "Seven parameters", true, kReady + " (UTM zone 32)"},
        TSystemChoiceCase{"GaussKruegerFound", Line("3500000", "5500000", "3450000", "5500000"),
                          "Automatic", "BETA2007 grid", true, kReady},
        TSystemChoiceCase{"SixDigitUtmUnderAutomatic",
                          Line("412345", "5800000", "412400", "5800100"), "Automatic",
                          "Seven parameters", true,
                          "Line 8 of @: 412345 / 5800000: eastings of 6 digits are UTM without "
                          "the zone number: choose UTM zone 32 or 33 under System of the "
                          "drawing; nothing was written."},
        TSystemChoiceCase{"SixDigitUtmAsUtmZone33",
                          Line("412345", "5800000", "412400", "5800100"), "UTM zone 33",
                          "Seven parameters", false, kReady},
        TSystemChoiceCase{"LocalCoordinates", Line("12.5", "100", "20", "200"), "Automatic",
                          "Seven parameters", true,
                          "Line 8 of @: 12.5 / 100: " + kLocal + kNothing},
        // Local drawings of every size: Automatic takes no numbers for degrees.
        TSystemChoiceCase{"LocalPlanOfOneByOne", Line("0", "0", "1", "1"), "Automatic",
                          "Seven parameters", true,
                          "Line 8 of @: 0 / 0: " + kLocal + kOrDegrees + kNothing},
        TSystemChoiceCase{"LocalPlanOf150By80", Line("0", "0", "150", "80"), "Automatic",
                          "Seven parameters", true,
                          "Line 8 of @: 0 / 0: " + kLocal + kOrDegrees + kNothing},
        TSystemChoiceCase{"LocalPlanOf200By100", Line("0", "0", "200", "100"), "Automatic",
                          "Seven parameters", true, "Line 8 of @: 0 / 0: " + kLocal + kNothing},
        TSystemChoiceCase{"LocalPlanOfNegativeNumbers", Line("-20.5", "-10", "-120", "-60"),
                          "Automatic", "BETA2007 grid", true,
                          "Line 8 of @: -20.5 / -10: " + kLocal + kOrDegrees + kNothing},
        TSystemChoiceCase{"LocalPointAtTheOrigin", Line("0", "0", "0", "0"), "Automatic",
                          "Seven parameters", true,
                          "Line 8 of @: 0 / 0: " + kLocal + kOrDegrees + kNothing},
        TSystemChoiceCase{"DegreesAsWgs84Degrees", Line("9.5", "50.1", "9.6", "50.2"),
                          "WGS84 degrees", "Seven parameters", false, kReady},
        TSystemChoiceCase{"LocalPlanAsUtmZone32", Line("270", "170", "730", "630"),
                          "UTM zone 32", "Seven parameters", false,
                          "The vertex at line 8 of @, 270 / 170, has no position in the "
                          "coordinate system UTM32 (its easting without the zone number, 270, "
                          "lies outside the zone's eastings, 100,000 to 900,000 m); it fits no "
                          "coordinate system (the drawing has local coordinates, not map "
                          "coordinates)" +
                              kNothing},
        TSystemChoiceCase{"LocalPlanAsGaussKrueger", Line("0", "0", "150", "80"), kGaussKrueger,
                          "Seven parameters", true,
                          "The vertex at line 8 of @, 0 / 0, has no position in the coordinate "
                          "system GK (its area: 5\xC2\xB0 E to 16\xC2\xB0 E, 46.5\xC2\xB0 N "
                          "to 56\xC2\xB0 N); it looks like local coordinates, or degrees: "
                          "choose WGS84 degrees under System of the drawing" +
                              kNothing},
        TSystemChoiceCase{"UtmTakenForGaussKrueger",
                          Line("32512345", "5500000", "32512400", "5500100"), kGaussKrueger,
                          "Seven parameters", true,
                          "The vertex at line 8 of @, 32512345 / 5500000, has no position in "
                          "the coordinate system GK (its area: 5\xC2\xB0 E to 16\xC2\xB0 E, "
                          "46.5\xC2\xB0 N to 56\xC2\xB0 N); it looks like UTM zone 32 with the "
                          "zone in front: choose UTM zone 32 under System of the drawing; "
                          "nothing was written."},
        // A drawing that says where it lies: its GEODATA places it under
        // Automatic, and is not used under a system chosen.
        TSystemChoiceCase{
            "GeodataUnderAutomatic", Line("0", "0", "10", "10") + Geodata("25832"), "Automatic",
            "Seven parameters", true, kReady + " (UTM zone 32, placed by its GEODATA)"},
        TSystemChoiceCase{"GeodataOfAGeographicSystem",
                          Line("0", "0", "10", "10") + Geodata("4326"), "Automatic",
                          "Seven parameters", true,
                          "The GEODATA of @ cannot place it: it names EPSG:4326, a geographic "
                          "system, in which no local grid is placed; choose the system under "
                          "System of the drawing" +
                              kNothing},
        TSystemChoiceCase{
            "GeodataNotUsedUnderUtmZone32",
            Line("32512345", "5500000", "32512400", "5500100") + Geodata("25833"),
            "UTM zone 32", "Seven parameters", false,
            kReady + " (its GEODATA was not used: the system was chosen by hand)"},
        TSystemChoiceCase{"SwissGrid", Line("600000", "200000", "600100", "200100"),
                          "Swiss grid", "Seven parameters", false, kReady},
        TSystemChoiceCase{"BesselDegreesWithBeta2007",
                          Line("7.483333333333", "53.5", "10.3", "48.8"), "Bessel degrees",
                          "BETA2007 grid", true, kReady}),
    [](const auto& test) { return std::string(test.param.Name); });

// The line-work boxes reach the job: what each converts shows in the
// status's lists, heights as <ele> of the GPX points. The block's LINE
// lies at Z 1.5, the ARC at 3, the POINT at 12.5.
struct TLineWorkCase {
  const char* Name;
  std::vector<TLineWork> Checked;
  std::string Status;
  Strings Heights;  // every <ele> value written, once each
};

class LineWorkChoice : public ::testing::TestWithParam<TLineWorkCase> {};

TEST_P(LineWorkChoice, ReachesTheJob) {
  const TLineWorkCase& c = GetParam();
  TempDir dir;
  const std::string input =
      dir.Write("plan.dxf",
                "0\nSECTION\n2\nBLOCKS\n"
                "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB\n"
                "0\nLINE\n8\nBlock\n10\n0\n20\n0\n30\n1.5\n11\n10\n21\n0\n31\n1.5\n"
                "0\nENDBLK\n8\n0\n0\nENDSEC\n"
                "0\nSECTION\n2\nENTITIES\n"
                "0\nARC\n8\nArcs\n10\n3500000\n20\n5500000\n30\n3\n40\n10\n50\n0\n51\n90\n"
                "0\nPOINT\n8\nPoints\n10\n3500010\n20\n5500010\n30\n12.5\n"
                "0\nINSERT\n8\n0\n2\nB\n10\n3500100\n20\n5500100\n30\n0\n"
                "0\nENDSEC\n0\nEOF\n");
  TFormUnderTest window;
  window.Form.ChooseDrawing(input);
  window.PickSystem(kGaussKrueger);
  for (const TLineWork box : c.Checked) window.Form.LineWorkClick(box, true);
  window.Form.Button3Click();
  EXPECT_EQ(window.View.Status(), c.Status);
  EXPECT_TRUE(window.Dialogs.Messages.empty());
  std::set<std::string> written;
  const std::string gpx = ReadFileBytes(dir.File("plan.gpx"));
  const std::regex ele("<ele>([^<]*)</ele>");
  for (auto match = std::sregex_iterator(gpx.begin(), gpx.end(), ele);
       match != std::sregex_iterator(); ++match)
    written.insert((*match)[1]);
  EXPECT_EQ(Strings(written.begin(), written.end()), c.Heights);
}

const std::string kCounts = "Ready. 0/0/@ POLYLINEs/LWPOLYLINEs/LINEs converted";
INSTANTIATE_TEST_SUITE_P(
    Boxes, LineWorkChoice,
    ::testing::Values(
        TLineWorkCase{
            "None",
            {},
            Replaced(kCounts, "@", "0") + "; not converted: 1 ARC, 1 INSERT, 1 POINT.",
            {}},
        TLineWorkCase{
            "Curves",
            {TLineWork::Curves},
            Replaced(kCounts, "@", "0") + ", and 1 ARC; not converted: 1 INSERT, 1 POINT.",
            {}},
        TLineWorkCase{"Blocks",
                      {TLineWork::Blocks},
                      Replaced(kCounts, "@", "1") + "; not converted: 1 ARC, 1 POINT.",
                      {}},
        TLineWorkCase{
            "Points",
            {TLineWork::Points},
            Replaced(kCounts, "@", "0") + ", and 1 POINT; not converted: 1 ARC, 1 INSERT.",
            {}},
        TLineWorkCase{"BlocksWithHeights",
                      {TLineWork::Blocks, TLineWork::Heights},
                      Replaced(kCounts, "@", "1") + "; not converted: 1 ARC, 1 POINT.",
                      {"1.500"}},
        TLineWorkCase{
            "AllFour",
            {TLineWork::Curves, TLineWork::Blocks, TLineWork::Points, TLineWork::Heights},
            Replaced(kCounts, "@", "1") + ", and 1 ARC, 1 POINT.",
            {"1.500", "12.500", "3.000"}}),
    [](const auto& test) { return std::string(test.param.Name); });

// The system, the datum shift and the line work outlive the form, under
// the keys and in the texts that QSettings files of earlier runs hold; the
// format and the OSM options start as they always did.
TEST(ConverterForm, ChoicesAreRemembered) {
  TScriptedSettings settings;
  {
    TFormUnderTest window(settings);
    window.PickSystem("UTM zone 7");
    window.PickDatumShift("BETA2007 grid");
    window.Form.RadioButton2Click();
    window.Form.CheckBox1Click(true);
    window.Form.CheckBox8Click(true);
    window.Form.RadioButton4Click();
    window.Form.LineWorkClick(TLineWork::Curves, true);
    window.Form.LineWorkClick(TLineWork::Points, true);
    window.Form.LineWorkClick(TLineWork::Heights, true);
    window.Form.LineWorkClick(TLineWork::Heights, false);
    settings = window.Settings;
  }
  const std::map<std::string, std::string, std::less<>> expected{
      {"conversion/system", "UTM7"},   {"conversion/datumShift", "BETA2007"},
      {"conversion/curves", "true"},   {"conversion/points", "true"},
      {"conversion/heights", "false"}, {"conversion/join", "true"},
  };
  EXPECT_EQ(settings.Values, expected);

  TFormUnderTest window(settings);
  EXPECT_EQ(
      window.Form.SystemChoices()[static_cast<std::size_t>(window.Form.SystemIndex())].Caption,
      "UTM zone 7");
  EXPECT_EQ(window.Form.DatumShiftIndex(), 1);
  EXPECT_FALSE(window.View.DatumShiftEnabled);
  EXPECT_EQ(window.Form.Format(), TOutputFormat::Gpx);
  EXPECT_FALSE(window.View.OsmOptionsVisible);
  EXPECT_TRUE(window.Form.LineWork(TLineWork::Curves));
  EXPECT_FALSE(window.Form.LineWork(TLineWork::Blocks));
  EXPECT_TRUE(window.Form.LineWork(TLineWork::Points));
  EXPECT_FALSE(window.Form.LineWork(TLineWork::Heights));
  EXPECT_TRUE(window.Form.Join());
}

// Values a settings file may hold besides the form's own: a name no entry
// has leaves the first; a bool reads as QVariant reads it.
TEST(ConverterForm, RememberedValuesReadAsQtReadsThem) {
  TScriptedSettings settings;
  settings.Values = {{"conversion/system", "UTM99"}, {"conversion/datumShift", "beta2007"},
                     {"conversion/curves", "TRUE"},  {"conversion/blocks", "0"},
                     {"conversion/points", "False"}, {"conversion/heights", "1"},
                     {"conversion/join", "yes"}};
  TFormUnderTest window(settings);
  EXPECT_EQ(window.Form.SystemIndex(), 0);
  EXPECT_EQ(window.Form.DatumShiftIndex(), 0);  // names are matched exactly, as findData does
  EXPECT_EQ(window.Settings.Values["conversion/system"], "auto");
  EXPECT_TRUE(window.Form.LineWork(TLineWork::Curves));
  EXPECT_FALSE(window.Form.LineWork(TLineWork::Blocks));
  EXPECT_FALSE(window.Form.LineWork(TLineWork::Points));
  EXPECT_TRUE(window.Form.LineWork(TLineWork::Heights));
  EXPECT_TRUE(window.Form.Join());
}

// Progress shows at once after a quiet spell, then is held back so that a
// short run does not flicker.
TEST(ConverterForm, ProgressIsThrottled) {
  TFormUnderTest window;
  window.Form.ReportProgress(5);
  window.Form.ReportProgress(6);
  EXPECT_EQ(window.View.Statuses, Strings{"Converting... 5 %"});
}

}  // namespace
}  // namespace vectrail

namespace vectrail {
namespace {

// "Other (EPSG code)…" asks for a code; one the program can use becomes an
// entry of its own before it, chosen and remembered; any other answer
// leaves the system chosen before. UTM zone 7 is chosen first.
struct TEpsgCodeCase {
  const char* Name;
  std::optional<std::string> Typed;  // nothing: the dialog cancelled
  bool ProjFound;
  std::string Chosen;   // the caption selected after, and the entry added
  std::string Refusal;  // the error box's text; empty: none
  bool DatumShiftEnabled;
  // Only PROJ itself knows the answer: a code it does not know is told by
  // the library, not by the form (Windows without PROJ's DLL takes it).
  bool AnsweredByProj = false;
};

class EpsgCode : public ::testing::TestWithParam<TEpsgCodeCase> {};

TEST_P(EpsgCode, IsAskedForAndTaken) {
  const TEpsgCodeCase& c = GetParam();
  if (c.AnsweredByProj && !TConverterForm::ProjFound()) GTEST_SKIP() << "PROJ is not here";
  TScriptedSettings settings;
  TFormUnderTest window(settings, c.ProjFound);
  window.PickSystem("UTM zone 7");
  window.Dialogs.EpsgCodes.push_back(c.Typed);
  window.PickSystem(c.ProjFound ? kOtherEpsg : kOtherEpsg + " (needs PROJ)");

  EXPECT_EQ(window.Dialogs.EpsgDialogStarts, Strings{""});
  EXPECT_EQ(window.Messages(), c.Refusal.empty() ? Strings{} : Strings{"error: " + c.Refusal});
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), c.Chosen);
  const std::vector<TFormChoice>& shown = window.View.Choices[TChoiceBox::System].first;
  EXPECT_EQ(shown, window.Form.SystemChoices());
  const bool added = c.Chosen.starts_with("EPSG:");
  ASSERT_EQ(shown.size(), 5u + 60u + 2u + (added ? 1u : 0u));
  EXPECT_EQ(shown[shown.size() - 3].Caption, added ? c.Chosen : "UTM zone 60");
  EXPECT_EQ(window.Settings.Values["conversion/system"], added ? c.Chosen : "UTM7");
  EXPECT_EQ(window.View.DatumShiftEnabled, c.DatumShiftEnabled);

  // Asked again, the dialog holds the code chosen.
  window.PickSystem(c.ProjFound ? kOtherEpsg : kOtherEpsg + " (needs PROJ)");
  EXPECT_EQ(window.Dialogs.EpsgDialogStarts, Strings({"", added ? c.Chosen : ""}));
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), c.Chosen);
}

std::string NeedsProjText(const std::string& what) {
#ifdef _WIN32
  return what + " needs PROJ, which was not found (proj_9_*.dll); put the folder with PROJ's " +
         "DLLs (the bin folder of QGIS or OSGeo4W) on PATH.";
#else
  // Debian's package of libproj.so.25 is libproj25.
  const std::string library = ProjLibraryName();
  return what + " needs PROJ, which was not found (" + library +
         "); install the Debian package libproj" + library.substr(library.rfind('.') + 1) + ".";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EpsgCode,
    ::testing::Values(
        TEpsgCodeCase{"Digits", "25833", true, "EPSG:25833", "", false},
        TEpsgCodeCase{"WithItsPrefixInAnyCase", " epsg: 31467 ", true, "EPSG:31467", "", true},
        TEpsgCodeCase{"UnknownCode", "EPSG:999999", true, "UTM zone 7",
                      ReadSystemChoice("EPSG:999999", TDatumShift::Helmert).Error, false, true},
        TEpsgCodeCase{"NoNumber", "UTM32", true, "UTM zone 7",
                      ReadSystemChoice("EPSG:UTM32", TDatumShift::Helmert).Error, false},
        TEpsgCodeCase{"Cancelled", std::nullopt, true, "UTM zone 7", "", false},
        TEpsgCodeCase{"Blank", "  ", true, "UTM zone 7", "", false},
        TEpsgCodeCase{"OwnCodeWithoutProj", "EPSG:25832", false, "EPSG:25832", "", false},
        TEpsgCodeCase{"OtherCodeWithoutProj", "27700", false, "UTM zone 7",
                      NeedsProjText("EPSG:27700"), false}),
    [](const auto& test) { return std::string(test.param.Name); });

// A remembered EPSG code is an entry at the next start, chosen; one the
// program cannot use leaves Automatic.
TEST(ConverterForm, EpsgCodeIsRemembered) {
  const struct {
    const char* Remembered;
    bool ProjFound;
    const char* Chosen;
  } cases[] = {
      {"EPSG:25833", true, "EPSG:25833"},
      {"EPSG:25833", false, "EPSG:25833"},
      {"EPSG:999999", true, "Automatic"},
      {"EPSG:27700", false, "Automatic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Remembered + std::string(c.ProjFound ? "" : " without PROJ"));
    // Only PROJ itself tells a code it does not know.
    if (std::string_view(c.Remembered) == "EPSG:999999" && !TConverterForm::ProjFound())
      continue;
    TScriptedSettings settings;
    settings.Values["conversion/system"] = c.Remembered;
    TFormUnderTest window(settings, c.ProjFound);
    EXPECT_EQ(window.View.Selected(TChoiceBox::System), c.Chosen);
    EXPECT_EQ(window.Form.SystemChoices()[static_cast<std::size_t>(window.Form.SystemIndex())]
                  .Caption,
              c.Chosen);
    EXPECT_TRUE(window.Messages().empty());
  }
}

// The chosen code reaches the job: UTM eastings without the zone, which
// Automatic refuses, as EPSG:25833; and, where PROJ knows it, a point of
// British National Grid (EPSG:27700) in London, inside the system's area
// of use.
TEST(ConverterForm, EpsgCodeReachesTheJob) {
  const struct {
    const char* Typed;
    const char* X;
    const char* Y;
  } cases[] = {{"25833", "412345", "5800000"}, {"27700", "530000", "180000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    const std::string name = TConverterForm::EpsgName(c.Typed);
    if (!ReadSystemChoice(name, TDatumShift::Helmert).Choice ||
        (!ParseSystemName(name) && !TConverterForm::ProjFound())) {
      std::cout << "EPSG:" << c.Typed << " is not known here\n";
      continue;
    }
    TempDir dir;
    const std::string input = dir.Write(
        "plan.dxf", std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n") + c.X + "\n20\n" +
                        c.Y + "\n11\n" + c.X + "\n21\n" + c.Y + "\n0\nENDSEC\n0\nEOF\n");
    TFormUnderTest window;
    window.Form.ChooseDrawing(input);
    window.Dialogs.EpsgCodes.emplace_back(c.Typed);
    window.PickSystem(kOtherEpsg);
    window.Form.Button3Click();
    EXPECT_EQ(window.View.Status(), kReadyOneLine);
    EXPECT_TRUE(window.Messages().empty());
  }
}

// Without PROJ the window says so at start, marks the entries that need
// it, refuses the BETA2007 grid with the reason and does not restore it.
// The note stays while drawings are chosen, until the first run.
TEST(ConverterForm, WithoutProj) {
  TScriptedSettings settings;
  settings.Values["conversion/datumShift"] = "BETA2007";
  TFormUnderTest window(settings, /*projFound=*/false);
  const std::string note =
#ifdef _WIN32
      "PROJ was not found (proj_9_*.dll): the BETA2007 grid and EPSG codes of other systems "
      "cannot be used; put the folder with PROJ's DLLs (the bin folder of QGIS or OSGeo4W) on "
      "PATH.";
#else
      "PROJ was not found (" + ProjLibraryName() +
      "): the BETA2007 grid and EPSG codes of other systems cannot be used; install the Debian "
      "package libproj" +
      ProjLibraryName().substr(ProjLibraryName().rfind('.') + 1) + ".";
#endif
  EXPECT_EQ(window.View.Statuses, Strings{note});
  EXPECT_EQ(window.Form.DatumShiftIndex(), 0);
  EXPECT_EQ(window.View.Selected(TChoiceBox::DatumShift), "Seven parameters");
  EXPECT_EQ(window.Form.DatumShiftChoices()[1].Caption, "BETA2007 grid (needs PROJ)");
  EXPECT_EQ(window.Form.SystemChoices().back().Caption, kOtherEpsg + " (needs PROJ)");

  window.PickDatumShift("BETA2007 grid (needs PROJ)");
  EXPECT_EQ(window.Messages(), Strings{"error: " + NeedsProjText("The datum shift BETA2007")});
  EXPECT_EQ(window.Form.DatumShiftIndex(), 0);
  EXPECT_EQ(window.View.Selected(TChoiceBox::DatumShift), "Seven parameters");

  TempDir dir;
  window.ChooseInput(dir.Write("plan.dxf", kLineDrawing));
  window.ChooseOutput(dir.Path().string());
  EXPECT_EQ(window.View.Status(), note);
  window.Form.Button3Click();
  EXPECT_EQ(window.View.Status(), kReadyOneLine);
}

// A run's status goes when the drawing it speaks of goes from Edit1.
TEST(ConverterForm, RunStatusIsClearedWithTheNextDrawing) {
  const struct {
    const char* Name;
    std::function<void(TFormUnderTest&, const std::string&)> Step;
    bool Cleared;
  } cases[] = {
      {"OpenDialog", [](TFormUnderTest& w, const std::string& other) { w.ChooseInput(other); },
       true},
      {"OpenDialogCancelled",
       [](TFormUnderTest& w, const std::string&) { w.Form.Button1Click(); }, true},
      {"DroppedOrNamed",
       [](TFormUnderTest& w, const std::string& other) { w.Form.ChooseDrawing(other); }, true},
      {"OutputDirectory",
       [](TFormUnderTest& w, const std::string& other) {
         w.ChooseOutput(ExtractFileDir(other));
       },
       false},
      {"Format", [](TFormUnderTest& w, const std::string&) { w.Form.RadioButton2Click(); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    TFormUnderTest window;
    window.Form.ChooseDrawing(dir.Write("plan.dxf", kLineDrawing));
    window.Form.Button3Click();
    ASSERT_EQ(window.View.Status(), kReadyOneLine);
    c.Step(window, dir.Write("other.dxf", kLineDrawing));
    EXPECT_EQ(window.View.Status(), c.Cleared ? "" : kReadyOneLine);
  }
}

// Heights are GPX's only: the box is off while OSM is chosen, and keeps its
// mark.
TEST(ConverterForm, HeightsOffForOsm) {
  TFormUnderTest window;
  window.Form.LineWorkClick(TLineWork::Heights, true);
  EXPECT_TRUE(window.View.HeightsEnabled);
  window.Form.RadioButton2Click();
  EXPECT_FALSE(window.View.HeightsEnabled);
  EXPECT_TRUE(window.Form.LineWork(TLineWork::Heights));
  window.Form.RadioButton1Click();
  EXPECT_TRUE(window.View.HeightsEnabled);
  EXPECT_TRUE(window.Form.LineWork(TLineWork::Heights));
  EXPECT_EQ(window.Settings.Values["conversion/heights"], "true");

  TScriptedSettings settings;
  settings.Values["conversion/heights"] = "true";
  TFormUnderTest osmAtStart(settings);
  osmAtStart.Form.RadioButton2Click();
  EXPECT_FALSE(osmAtStart.View.HeightsEnabled);
}

// While a run goes on (here: in its group-code box), every control that
// would change it or what is remembered is off, and what reaches the form
// all the same is not acted on; the clicks queued at its end are handled
// while the controls are still off. After it, each is on by its rule.
TEST(ConverterForm, ControlsAreOffDuringARun) {
  TempDir dir;
  TFormUnderTest window;
  const std::string input = dir.Write("plan.dxf", kDrawingWithBadCode);
  window.Form.ChooseDrawing(input);
  window.PickSystem("UTM zone 33");
  const auto before = window.Settings.Values;
  struct TEnabled {
    bool Choices, Convert, DatumShift, Heights;
    bool operator==(const TEnabled&) const = default;
  };
  const auto enabled = [&window] {
    return TEnabled{window.View.ChoicesEnabled, window.View.ConvertEnabled,
                    window.View.DatumShiftEnabled, window.View.HeightsEnabled};
  };
  std::vector<TEnabled> whilePending;
  window.View.PendingEvents = [&] { whilePending.push_back(enabled()); };
  std::optional<TEnabled> inTheBox;
  window.Dialogs.WhileMessageShown = [&] {
    inTheBox = enabled();
    window.Form.LineWorkClick(TLineWork::Curves, true);
    window.Form.CheckBox1Click(true);
    window.Form.CheckBox8Click(true);
    window.Form.RadioButton2Click();
    window.Form.RadioButton4Click();
    window.PickSystem(kGaussKrueger);
    window.PickDatumShift("BETA2007 grid");
    window.Form.ChooseDrawing(dir.Write("other.dxf", kLineDrawing));
    window.Form.Button1Click();
    window.Form.Button2Click();
  };
  window.Form.Button3Click();

  const TEnabled off{false, false, false, false};
  ASSERT_TRUE(inTheBox.has_value());
  EXPECT_EQ(*inTheBox, off);
  ASSERT_EQ(whilePending.size(), 2u);  // before reading, and at the end
  EXPECT_EQ(whilePending[0], off);
  EXPECT_EQ(whilePending[1], off);
  EXPECT_EQ(enabled(), (TEnabled{true, true, false, true}));
  EXPECT_EQ(window.View.Status(), kReadyOneLine);

  EXPECT_EQ(window.Settings.Values, before);
  EXPECT_EQ(window.Form.Format(), TOutputFormat::Gpx);
  EXPECT_FALSE(window.Form.LineWork(TLineWork::Curves));
  EXPECT_FALSE(window.Form.Join());
  EXPECT_EQ(window.View.InputFile, input);
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), "UTM zone 33");
  EXPECT_EQ(window.View.Selected(TChoiceBox::DatumShift), "Seven parameters");
  EXPECT_TRUE(window.Dialogs.OpenDialogStarts.empty());
  EXPECT_TRUE(window.Dialogs.ChooserStarts.empty());
  // The name tag reaches no run: the drawing is GPX.
  window.Form.RadioButton2Click();
  window.Form.Button3Click();
  EXPECT_EQ(ReadFileBytes(dir.File("plan.osm")).find("<tag k=\"name\""), std::string::npos);
}

// Exit or the close box during a run stops it at the next progress step:
// nothing is written, an earlier output stays, the status says where, and
// the window closes. The drawing: 19,661 LINEs, 1,002,747 bytes; the
// reader advances every 4,096 groups, 4.2 % of them, and the window takes
// its input at each; heard at the first, the click stops the run there,
// after 4,095 groups of 2 lines (tests/conversion/conversion_job_test.cpp
// works the figures).
TEST(ConverterForm, ExitDuringARunStopsIt) {
  std::string drawing = "0\nSECTION\n2\nENTITIES\n";
  for (int line = 0; line < 19661; ++line)
    drawing += "0\nLINE\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n";
  drawing += "0\nENDSEC\n0\nEOF\n";
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Exit");
    TempDir dir;
    TFormUnderTest window;
    window.Form.ChooseDrawing(dir.Write("long.dxf", drawing));
    const std::string earlier = dir.Write("long.gpx", "earlier run");
    int pending = 0;
    std::optional<bool> mayClose;
    window.View.PendingEvents = [&] {
      // Before reading, then at the first progress step.
      if (++pending != 2) return;
      if (closeBox)
        mayClose = window.Form.FormCloseQuery();
      else
        window.Form.Button5Click();
      EXPECT_FALSE(window.View.Closed);
    };
    window.Form.Button3Click();
    EXPECT_EQ(window.View.Status(), "Conversion cancelled at line 8190; nothing was written.");
    EXPECT_EQ(ReadFileBytes(earlier), "earlier run");
    EXPECT_TRUE(window.View.Closed);
    EXPECT_EQ(mayClose, closeBox ? std::optional<bool>(false) : std::nullopt);
    EXPECT_TRUE(window.Messages().empty());
  }
  // Idle, the window closes at once.
  TFormUnderTest idle;
  EXPECT_TRUE(idle.Form.FormCloseQuery());
  EXPECT_FALSE(idle.View.Closed);
}

}  // namespace
}  // namespace vectrail
