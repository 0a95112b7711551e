// The control-points dialog's logic, and the converter form's entry that
// opens it, driven with scripted dialogs.
#include "form/control_points_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "form/converter_form.h"
#include "form/scripted_dialogs.h"
#include "form/scripted_view.h"
#include "geodesy/prj_system.h"
#include "geodesy/proj_presence.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::TScriptedDialogs;
using testing::TScriptedSettings;
using testing::TScriptedView;

const std::vector<TFormChoice> kMapSystems = {
    {"Gauss-Kr\xC3\xBCger", "GK"}, {"UTM zone 32", "UTM32"}, {"Swiss grid", "CH1903"}};

// A square of 50 drawing units, turned by 90° and scaled by 2 onto UTM
// (X = 500000 − 2y, Y = 5500000 + 2x), its first map point 0.020 m off in
// X. The similarity's least squares leave of a single error v at one
// corner of a square v/2 there, v/(2√2) at its two neighbours and nothing
// at the opposite corner (the residuals are (I − H)·e, H the projection
// onto the shifts, the scale and the turn, whose four unit vectors are
// the constant ones and the corners' offsets from the centre and those
// turned by 90°, each of weight 1/4 at a corner of a square): 0.010,
// 0.00707, 0, 0.00707; RMS √((0.0001 + 2·0.00005)/4) = 0.00707.
const std::vector<TControlRow> kNoisySquare = {
    {"K1", "0", "0", "500000.020", "5500000"},
    {"K2", "50", "0", "500000", "5500100"},
    {"K3", "50", "50", "499900", "5500100"},
    {"K4", "0", "50", "499900", "5500000"},
};

TControlPointsForm FormWith(std::vector<TControlRow> rows, bool projFound = ProjLoads()) {
  TControlPointsForm form(kMapSystems, projFound);
  form.SetRows(std::move(rows));
  return form;
}

TEST(ControlPointsForm, ShowsEveryResidualOfTheFit) {
  const TControlFitShown shown = FormWith(kNoisySquare).Fit();
  EXPECT_EQ(shown.Residuals, (std::vector<std::string>{"0.010", "0.007", "0.000", "0.007"}));
  EXPECT_EQ(shown.Summary, "RMS 0.007 m, worst 0.010 m at K1");
}

// The fit follows the table as it is typed: rows not complete stay out of
// it, and a field that is no number is named.
TEST(ControlPointsForm, FitsTheCompleteRowsAsTyped) {
  TControlPointsForm form = FormWith({kNoisySquare[0]});
  EXPECT_EQ(form.Fit().Summary, "The residuals show once two rows are complete.");
  form.AddRow();
  form.SetCell(1, TControlColumn::DrawingX, "50");
  form.SetCell(1, TControlColumn::DrawingY, "0");
  form.SetCell(1, TControlColumn::MapX, "500000");
  EXPECT_EQ(form.Fit().Residuals, (std::vector<std::string>{"", ""}));
  form.SetCell(1, TControlColumn::MapY, "5500100");
  form.SetCell(1, TControlColumn::Name, "K2");
  // Two points fit exactly.
  EXPECT_EQ(form.Fit().Summary, "RMS 0.000 m, worst 0.000 m at K1");
  form.AddRow();
  form.SetCell(2, TControlColumn::MapY, "5500100,5");
  const TControlFitShown shown = form.Fit();
  EXPECT_EQ(shown.Residuals, (std::vector<std::string>{"0.000", "0.000", ""}));
  EXPECT_EQ(shown.Summary, "RMS 0.000 m, worst 0.000 m at K1; Row 3: its map Y is no number.");
  form.RemoveRow(0);
  EXPECT_EQ(form.Rows(),
            (std::vector<TControlRow>{kNoisySquare[1], {"", "", "", "", "5500100,5"}}));
}

struct TRefusalCase {
  const char* Name;
  std::vector<TControlRow> Rows;
  std::string Refusal;  // empty: OK takes the table
  std::vector<std::string> PointNames;
};

class ControlPointsRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(ControlPointsRefusal, OnOk) {
  const TRefusalCase& c = GetParam();
  const TControlPointsForm form = FormWith(c.Rows);
  EXPECT_EQ(form.Refusal(), c.Refusal);
  std::vector<std::string> names;
  for (const TControlPoint& point : form.Points()) names.push_back(point.Name);
  EXPECT_EQ(names, c.PointNames);
}

const std::string kNotComplete =
    " is not complete: give its drawing X and Y and its map X and Y, or remove it.";
INSTANTIATE_TEST_SUITE_P(
    Tables, ControlPointsRefusal,
    ::testing::Values(
        TRefusalCase{
            "Empty",
            {},
            "Give at least one control point: its drawing X and Y and its map X and Y.",
            {}},
        TRefusalCase{
            "OnlyBlankRows",
            {{}, {" ", "", "\t", "", ""}},
            "Give at least one control point: its drawing X and Y and its map X and Y.",
            {}},
        TRefusalCase{"OnePointShifts", {kNoisySquare[2]}, "", {"K3"}},
        TRefusalCase{"BlankRowsAndNamesLeftOut",
                     {{" ", "1", "2", "3", "4"}, {}, {" P2 ", "+5", "6e1", "-7", "8.5"}},
                     "",
                     {"row 1", "P2"}},
        TRefusalCase{"DecimalComma",
                     {kNoisySquare[0], {"K2", "50,5", "0", "500000", "5500100"}},
                     "Row 2: its drawing X is no number.",
                     {"K1"}},
        TRefusalCase{"TwoNumbersInAField",
                     {{"K1", "1", "2", "3 4", "5"}},
                     "Row 1: its map X is no number.",
                     {}},
        TRefusalCase{"MapYMissing", {{"K1", "1", "2", "3", ""}}, "Row 1" + kNotComplete, {}},
        TRefusalCase{"NameAlone",
                     {kNoisySquare[0], {"K2", "", "", "", ""}},
                     "Row 2" + kNotComplete,
                     {"K1"}},
        TRefusalCase{"OneDrawingPoint",
                     {{"A", "5", "5", "1", "1"}, {"B", "5", "5", "2", "2"}},
                     "The control points all lie at one drawing point, which fixes no turn or "
                     "scale; give points apart from each other.",
                     {"A", "B"}},
        TRefusalCase{
            "OneMapPoint",
            {{"A", "0", "0", "491000", "5412000"}, {"B", "40", "25", "491000", "5412000"}},
            "The control points all lie at one map point, which would put every vertex "
            "there; give map points apart from each other.",
            {"A", "B"}},
        // 5 m over √2·1e308 units: 3.54e-308 by hand.
        TRefusalCase{"ScaleOutOfRange",
                     {{"A", "0", "0", "491000", "5412000"},
                      {"B", "1e308", "1e308", "491003", "5412004"}},
                     "The control points scale the drawing by 3.54e-308 map metres per drawing "
                     "unit, outside the 1e-06 to 1e+06 that a drawing may have; correct their "
                     "drawing or map points.",
                     {"A", "B"}}),
    [](const auto& test) { return std::string(test.param.Name); });

// A drawing with a world file beside it, and the .prj that GDAL writes for
// WGS 84 / UTM zone 32N.
struct TDrawingWithWorldFile {
  explicit TDrawingWithWorldFile(std::string_view world, std::string_view prj = {}) {
    Drawing = Dir.Write("plan.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    Dir.Write("plan.wld", world);
    if (!prj.empty()) Dir.Write("plan.prj", prj);
  }
  TempDir Dir;
  std::string Drawing;
};

TEST(ControlPointsForm, OpensWithTheWorldFileBesideTheDrawing) {
  const TDrawingWithWorldFile drawing(
      ReadFileBytes(VECTRAIL_TEST_DATA_DIR "/control/site_mm.wld"),
      ReadFileBytes(VECTRAIL_TEST_DATA_DIR "/control/site_mm.prj"));
  TControlPointsForm form(kMapSystems, ProjLoads());
  EXPECT_EQ(form.Open(drawing.Drawing), std::nullopt);
  EXPECT_EQ(form.Rows(),
            (std::vector<TControlRow>{
                {"line 1", "0", "0", "491000", "5412000"},
                {"line 2", "47141.016151377546", "1650.6350946109694", "491040", "5412025"}}));
  EXPECT_EQ(form.MapSystem().Name, "UTM32");
  // What was typed since stays for the same drawing, not for another.
  form.SetCell(0, TControlColumn::Name, "K1");
  EXPECT_EQ(form.Open(drawing.Drawing), std::nullopt);
  EXPECT_EQ(form.Rows()[0].Name, "K1");
  EXPECT_EQ(form.Open(drawing.Dir.File("other.dxf")), std::nullopt);
  EXPECT_TRUE(form.Rows().empty());
}

TEST(ControlPointsForm, SaysWhatIsWrongWithTheWorldFile) {
  const TDrawingWithWorldFile drawing("0,0 491000,5412000\r\n1,1 491001\r\n");
  TControlPointsForm form(kMapSystems, ProjLoads());
  const std::optional<TFormMessage> note = form.Open(drawing.Drawing);
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(note->Kind, TMessageKind::Warning);
  EXPECT_EQ(note->Text,
            "Line 2 of plan.wld: a line holds a drawing point and its map point, x,y X,Y; the "
            "table starts empty.");
  EXPECT_TRUE(form.Rows().empty());
}

// A world file past its cap, here a valid first line padded with blanks,
// fills no row with what a part of it says.
TEST(ControlPointsForm, SaysThatTheWorldFileIsTooLarge) {
  const TDrawingWithWorldFile drawing("0,0 491000,5412000" + std::string(1 << 20, ' ') +
                                      "\n10,0 491010,5412000\n");
  TControlPointsForm form(kMapSystems, ProjLoads());
  const std::optional<TFormMessage> note = form.Open(drawing.Drawing);
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(note->Kind, TMessageKind::Warning);
  EXPECT_EQ(note->Text,
            "plan.wld holds more than 1 MiB, where a world file holds two short lines; the "
            "table starts empty.");
  EXPECT_TRUE(form.Rows().empty());
}

// Whether a case writes the .prj, which needs PROJ, or is the one without.
enum class TProjUse { Needed, Absent, Either };

struct TSaveCase {
  const char* Name;
  std::vector<TControlRow> Rows;
  const char* MapSystem;
  TProjUse Proj;
  TMessageKind Kind;
  std::string Message;        // "@" stands for the code's ESRI name's check below
  std::string World;          // empty: none written
  std::string PrjStart;       // empty: no .prj written
  std::string PrjLabel = {};  // the system the program reads from it
};

class SaveWorldFile : public ::testing::TestWithParam<TSaveCase> {};

TEST_P(SaveWorldFile, BesideTheDrawing) {
  const TSaveCase& c = GetParam();
  if (c.Proj == TProjUse::Needed && !ProjLoads()) GTEST_SKIP() << "PROJ is not here";
  TempDir dir;
  const std::string drawing = dir.Write("plan.dxf", "");
  TControlPointsForm form(kMapSystems, c.Proj != TProjUse::Absent && ProjLoads());
  form.Open(drawing);
  form.SetRows(c.Rows);
  ASSERT_TRUE(form.ChooseMapSystem(c.MapSystem));
  const TFormMessage message = form.SaveWorldFile();
  EXPECT_EQ(message.Kind, c.Kind);
  EXPECT_EQ(message.Text, c.Message);
  const std::string world = dir.File("plan.wld");
  EXPECT_EQ(std::filesystem::exists(world), !c.World.empty());
  if (!c.World.empty()) {
    EXPECT_EQ(ReadFileBytes(world), c.World);
  }
  const std::string prj = dir.File("plan.prj");
  ASSERT_EQ(std::filesystem::exists(prj), !c.PrjStart.empty());
  if (!c.PrjStart.empty()) {
    const std::string text = ReadFileBytes(prj);
    EXPECT_TRUE(text.starts_with(c.PrjStart)) << text;
    // And the program reads it back as the system it was written for.
    EXPECT_EQ(IdentifyPrjSystem(text).Label, c.PrjLabel);
  }
}

const std::string kTwoTyped = "0,0 500000.020,5500000\r\n50,0 500000,5500100\r\n";
// The ESRI names, as ESRI's and GDAL's .prj files give them (projinfo
// EPSG:N -o WKT1_ESRI).
INSTANTIATE_TEST_SUITE_P(
    Tables, SaveWorldFile,
    ::testing::Values(
        TSaveCase{"TwoPointsUtm",
                  {kNoisySquare[0], kNoisySquare[1]},
                  "UTM32",
                  TProjUse::Needed,
                  TMessageKind::Information,
                  "plan.wld and plan.prj (EPSG:25832) were written beside plan.dxf.",
                  kTwoTyped,
                  "PROJCS[\"ETRS_1989_UTM_Zone_32N\"",
                  "EPSG:25832"},
        TSaveCase{"OnePointGaussKruegerStrip3",
                  {{"P", " 1.5 ", "2", "3500000", "5500000"}},
                  "GK",
                  TProjUse::Needed,
                  TMessageKind::Information,
                  "plan.wld and plan.prj (EPSG:31467) were written beside plan.dxf.",
                  "1.5,2 3500000,5500000\r\n",
                  "PROJCS[\"DHDN_3_Degree_Gauss_Zone_3\"",
                  "EPSG:31467"},
        TSaveCase{"SwissGrid",
                  {{"A", "0", "0", "600000", "200000"}, {"B", "10", "0", "600010", "200000"}},
                  "CH1903",
                  TProjUse::Needed,
                  TMessageKind::Information,
                  "plan.wld and plan.prj (EPSG:21781) were written beside plan.dxf.",
                  "0,0 600000,200000\r\n10,0 600010,200000\r\n",
                  "PROJCS[\"CH1903_LV03\"",
                  "EPSG:21781"},
        TSaveCase{
            "WithoutProj",
            {kNoisySquare[0], kNoisySquare[1]},
            "UTM32",
            TProjUse::Absent,
            TMessageKind::Warning,
            "plan.wld was written beside plan.dxf, but not plan.prj: it needs PROJ, which "
            "was not found (" +
                ProjLibraryName() + "); choose UTM zone 32 by hand when converting.",
            kTwoTyped,
            ""},
        TSaveCase{"NoStripOfGaussKrueger",
                  {{"P", "0", "0", "500000", "5500000"}},
                  "GK",
                  TProjUse::Either,
                  TMessageKind::Warning,
                  "plan.wld was written beside plan.dxf, but not plan.prj: its map X, 500000, "
                  "names no strip 2 to 5 in its millions; choose Gauss-Kr\xC3\xBCger by hand "
                  "when converting.",
                  "0,0 500000,5500000\r\n",
                  ""},
        TSaveCase{"FourPoints", kNoisySquare, "UTM32", TProjUse::Either, TMessageKind::Error,
                  "A world file holds one or two control points, and the table has 4; remove "
                  "rows to save it. OK places the drawing by all points of the table.",
                  "", ""},
        TSaveCase{"RowNotANumber",
                  {kNoisySquare[0], {"K2", "x", "0", "1", "2"}},
                  "UTM32",
                  TProjUse::Either,
                  TMessageKind::Error,
                  "Row 2: its drawing X is no number.",
                  "",
                  ""}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(ControlPointsForm, SavesNothingWithoutADrawing) {
  TControlPointsForm form = FormWith({kNoisySquare[0]});
  const TFormMessage message = form.SaveWorldFile();
  EXPECT_EQ(message.Kind, TMessageKind::Error);
  EXPECT_EQ(message.Text, "Choose the drawing first: the world file goes beside it.");
}

// The window's entry: OK places the run by the points in their map
// system, Abbrechen keeps the system before, another system drops them.
// The drawing's one LINE runs along the square's side K1–K2, whose map
// points lie 100 m apart on the ground.
struct TWindow {
  TWindow() { Form.FormCreate(); }
  int IndexOf(std::string_view caption) const {
    const std::vector<TFormChoice>& choices = Form.SystemChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
      if (choices[i].Caption == caption) return static_cast<int>(i);
    ADD_FAILURE() << "no entry " << caption;
    return 0;
  }
  TScriptedView View;
  TScriptedDialogs Dialogs;
  TScriptedSettings Settings;
  TConverterForm Form{View, Dialogs, Settings, "", true};
};

const std::string kLocalEntry = "Local: place by control points\xE2\x80\xA6";

TEST(ControlPointsEntry, PlacesTheRunByThePoints) {
  TempDir dir;
  const std::string input = dir.Write(
      "plan.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n50\n21\n0\n0\nENDSEC\n0\nEOF\n");
  TWindow window;
  window.Form.ChooseDrawing(input);
  window.Form.SystemChanged(window.IndexOf("UTM zone 33"));

  // Abbrechen: the system before stays, the table typed is forgotten.
  window.Dialogs.ControlPointEdits.emplace_back([](TControlPointsForm& form) {
    form.SetRows(kNoisySquare);
    return false;
  });
  window.Form.SystemChanged(window.IndexOf(kLocalEntry));
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), "UTM zone 33");
  EXPECT_EQ(window.Dialogs.ControlSystemsShown, (std::vector<std::string>{"UTM33"}));

  // OK on a table it refuses: the box says why, the system before stays.
  window.Dialogs.ControlPointEdits.emplace_back([](TControlPointsForm& form) {
    form.SetRows({{"K1", "0", "0", "1", ""}});
    return true;
  });
  window.Form.SystemChanged(window.IndexOf(kLocalEntry));
  EXPECT_EQ(window.Dialogs.Described(),
            (std::vector<std::string>{"error: Row 1 is not complete: give its drawing X and Y "
                                      "and its map X and Y, or remove it."}));
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), "UTM zone 33");

  window.Dialogs.ControlPointEdits.emplace_back([](TControlPointsForm& form) {
    form.SetRows(kNoisySquare);
    return form.ChooseMapSystem("UTM32");
  });
  window.Form.SystemChanged(window.IndexOf(kLocalEntry));
  EXPECT_EQ(window.Dialogs.ControlRowsShown,
            (std::vector<std::vector<TControlRow>>{{}, {}, {}}));
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), "Local: 4 points, UTM32");
  window.Form.Button3Click();
  EXPECT_EQ(window.View.Status(),
            "Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted. (placed by 4 control points: "
            "RMS 0.007 m, worst 0.010 m at K1)");
  // The dialog opens again with the points taken.
  window.Form.SystemChanged(window.IndexOf("UTM zone 33"));
  EXPECT_EQ(window.View.Selected(TChoiceBox::System), "UTM zone 33");
  // The entry says again what it does.
  EXPECT_EQ(window.Form.SystemChoices()[window.Form.SystemChoices().size() - 2].Caption,
            kLocalEntry);
  window.Form.SystemChanged(window.IndexOf(kLocalEntry));
  EXPECT_EQ(window.Dialogs.ControlRowsShown.back(), kNoisySquare);
  EXPECT_EQ(window.Dialogs.ControlSystemsShown.back(), "UTM32");

  // Without the points the same drawing has local coordinates.
  window.Form.Button3Click();
  EXPECT_NE(window.View.Status().find("0 / 0, has no position in the coordinate system UTM33"),
            std::string::npos)
      << window.View.Status();
}

// The dialog's map systems are the projected ones of the window's list.
TEST(ControlPointsEntry, OffersTheProjectedSystems) {
  TWindow window;
  window.Dialogs.ControlPointEdits.emplace_back([](TControlPointsForm& form) {
    std::vector<std::string> names;
    for (const TFormChoice& choice : form.MapSystems()) names.push_back(choice.Name);
    EXPECT_EQ(names.size(), 1u + 60u + 1u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"GK", "UTM32", "UTM33", "CH1903"}));
    EXPECT_EQ(names.back(), "UTM60");
    return false;
  });
  window.Form.SystemChanged(window.IndexOf(kLocalEntry));
  EXPECT_TRUE(window.Dialogs.ControlPointEdits.empty());
}

}  // namespace
}  // namespace vectrail
