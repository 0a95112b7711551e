// The converter window driven through its controls, with scripted dialogs,
// on the offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "core/banner.h"
#include "support/temp_dir.h"
#include "ui/form1.h"
#include "ui/scripted_dialogs.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::TScriptedDialogs;

constexpr const char* kLineDrawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nRoads\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n"
    "0\nENDSEC\n0\nEOF\n";
// The same with a malformed code line, line 5, in front of the LINE.
constexpr const char* kDrawingWithBadCode =
    "0\nSECTION\n2\nENTITIES\nseven\n"
    "0\nLINE\n8\nRoads\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n"
    "0\nENDSEC\n0\nEOF\n";
const QString kReadyOneLine =
    QStringLiteral("Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted.");

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(const std::filesystem::path& path) { return Q(path.string()); }

// The window with its scripted dialogs; its controls found by their names.
struct TWindow {
  template <typename T = QAbstractButton>
  T* Control(const char* name) {
    T* const control = Form.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("the window has no control %s", name);
    return control;
  }
  void Click(const char* name) { Control(name)->click(); }
  QString Edit(const char* name) { return Control<QLineEdit>(name)->text(); }
  QString Status() { return Control<QLabel>("Panel1")->text(); }
  bool ConvertEnabled() { return Control("Button3")->isEnabled(); }

  void ChooseInput(const QString& path) {
    Dialogs.Files.emplace_back(path);
    Click("Button1");
  }
  void ChooseOutput(const QString& directory) {
    Dialogs.Directories.emplace_back(directory);
    Click("Button2");
  }

  // "warning: No input file selected"; "OK/Abbrechen" marks a second button.
  QStringList Messages() const {
    QStringList described;
    for (const TScriptedDialogs::TMessage& message : Dialogs.Messages) {
      const char* kind = message.Kind == TMessageKind::Warning ? "warning"
                         : message.Kind == TMessageKind::Error ? "error"
                                                               : "information";
      described.append(
          QString::fromLatin1(kind) +
          (message.Buttons == TMessageButtons::OkCancel ? " OK/Abbrechen: " : ": ") +
          message.Text);
    }
    return described;
  }

  // The system and datum shift of `caption`, as a user picks them.
  void Pick(const char* combo, const QString& caption) {
    auto* const box = Control<QComboBox>(combo);
    const int index = box->findText(caption);
    if (index < 0) qFatal("%s has no entry %s", combo, qPrintable(caption));
    box->setCurrentIndex(index);
  }

  TScriptedDialogs Dialogs;
  // Remembered choices go to a file of the test's own, never the user's.
  TempDir SettingsDir;
  QSettings Settings{Q(SettingsDir.File("vectrail.ini")), QSettings::IniFormat};
  TForm1 Form{Dialogs, nullptr, &Settings};
};

// "Ready. P/LW/L ..." for a fixture, counted from its record of entities.
QString ReadyLineOf(const QString& fixture, int& entities) {
  QFile record(QStringLiteral(VECTRAIL_TEST_DATA_DIR "/dxf/") + fixture + ".entities.txt");
  if (!record.open(QIODevice::ReadOnly)) qFatal("no record for %s", qPrintable(fixture));
  int polylines = 0, lwPolylines = 0, lines = 0;
  QString leftOut;  // what a default run leaves out: "; not converted: 1 ARC"
  for (const QByteArray& line : record.readAll().split('\n')) {
    if (line.startsWith("entity P ")) ++polylines;
    if (line.startsWith("entity LW ")) ++lwPolylines;
    if (line.startsWith("entity L ")) ++lines;
    if (line.startsWith("not-converted "))
      leftOut = QStringLiteral("; not converted: ") + QString::fromUtf8(line.mid(14));
  }
  entities = polylines + lwPolylines + lines;
  return QStringLiteral("Ready. %1/%2/%3 POLYLINEs/LWPOLYLINEs/LINEs converted%4.")
      .arg(polylines)
      .arg(lwPolylines)
      .arg(lines)
      .arg(leftOut);
}

}  // namespace

class TForm1Test : public QObject {
  Q_OBJECT

 private slots:
  // A window built with the user's settings reads and writes Qt's test
  // location instead.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void StartState();
  void ConvertRule_data();
  void ConvertRule();
  void ChooserStart_data();
  void ChooserStart();
  void OsmOptionsKeepTheirMarks();
  void Help();
  void ConvertsFixture_data();
  void ConvertsFixture();
  void GroupCodeError_data();
  void GroupCodeError();
  void ConvertDuringAConversionIsIgnored();
  void IoFailureIsShownAndTheWindowGoesOn();
  void ExceptionInAHandlerIsShown();
  void DrawingFromOutside_data();
  void DrawingFromOutside();
  void ExitEndsTheProgram_data();
  void ExitEndsTheProgram();
  void QtDialogsStandOverTheWindow();
  void SystemChoice_data();
  void SystemChoice();
  void LineWorkChoice_data();
  void LineWorkChoice();
  void ChoicesAreRemembered();
};

void TForm1Test::StartState() {
  TWindow window;
  TForm1& form = window.Form;
  QCOMPARE(form.windowTitle(), QString::fromUtf8("vectrail Version 1.4 2009-10-06 by Brenkow"));
  // The original layout, with the coordinate system's box to its right and
  // the line work's below that.
  QCOMPARE(form.size(), QSize(737, 280));
  QCOMPARE(form.pos(), QPoint(385, 184));
  QCOMPARE(form.font().pointSize(), 8);
  QVERIFY(!form.windowIcon().isNull());
  const QImage icon(QStringLiteral(":/icons/vectrail.png"));
  QCOMPARE(icon.size(), QSize(50, 48));
  QVERIFY(!icon.hasAlphaChannel());

  // Resizable, and nothing moves when it is resized.
  form.resize(900, 600);
  QCOMPARE(form.size(), QSize(900, 600));
  struct TControl {
    const char* Name;
    const char* Parent;
    QRect Geometry;
    const char* Text;
    bool Enabled;
    bool Visible;
    int PointSize;
  };
  const TControl controls[] = {
      {"Label1", "Form1", {16, 32, 53, 16}, "Input File", true, true, 10},
      {"Label2", "Form1", {16, 64, 95, 16}, "Output Directory", true, true, 10},
      {"Edit1", "Form1", {128, 32, 353, 21}, "", false, true, 8},
      {"Button1", "Form1", {488, 32, 33, 25}, "...", true, true, 8},
      {"Edit2", "Form1", {128, 64, 353, 21}, "", false, true, 8},
      {"Button2", "Form1", {488, 64, 33, 25}, "...", true, true, 8},
      {"Button3", "Form1", {272, 176, 75, 25}, "Convert", false, true, 8},
      {"Button4", "Form1", {128, 176, 75, 25}, "Help", true, true, 8},
      {"Panel1", "Form1", {16, 208, 505, 25}, "", true, true, 8},
      {"Button5", "Form1", {408, 176, 75, 25}, "Exit", true, true, 8},
      {"GroupBox1", "Form1", {128, 96, 97, 65}, "Output format", true, true, 8},
      {"RadioButton1", "GroupBox1", {16, 16, 57, 17}, "GPX", true, true, 8},
      {"RadioButton2", "GroupBox1", {16, 40, 49, 17}, "OSM", true, true, 8},
      {"GroupBox2", "Form1", {232, 96, 289, 65}, "OSM Options", true, false, 8},
      {"CheckBox1",
       "GroupBox2",
       {8, 16, 273, 17},
       "name tag = layer name (OSM only)",
       true,
       false,
       8},
      {"CheckBox2",
       "GroupBox2",
       {8, 40, 273, 17},
       "Invert sequence of vertices",
       true,
       false,
       8},
      {"GroupBox3", "Form1", {536, 24, 185, 137}, "Coordinate system", true, true, 8},
      {"Label3", "GroupBox3", {8, 18, 169, 16}, "System of the drawing", true, true, 8},
      {"ComboBox1", "GroupBox3", {8, 36, 169, 22}, "Automatic", true, true, 8},
      {"Label4", "GroupBox3", {8, 70, 169, 16}, "Datum shift to WGS84", true, true, 8},
      {"ComboBox2", "GroupBox3", {8, 88, 169, 22}, "Seven parameters", true, true, 8},
      {"GroupBox4", "Form1", {536, 168, 185, 105}, "Line work", true, true, 8},
      {"CheckBox3", "GroupBox4", {8, 18, 169, 17}, "Arcs, circles, splines", true, true, 8},
      {"CheckBox4", "GroupBox4", {8, 39, 169, 17}, "Blocks (INSERT)", true, true, 8},
      {"CheckBox5", "GroupBox4", {8, 60, 169, 17}, "Points (waypoints/nodes)", true, true, 8},
      {"CheckBox6", "GroupBox4", {8, 81, 169, 17}, "Heights (GPX)", true, true, 8},
  };
  for (const TControl& c : controls) {
    QWidget* const control = window.Control<QWidget>(c.Name);
    QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(c.Parent));
    if (auto* label = qobject_cast<QLabel*>(control);
        label && label != window.Control<QLabel>("Panel1")) {
      // As wide as the layout says or as its text, whichever is more.
      QCOMPARE(label->pos(), c.Geometry.topLeft());
      QCOMPARE(label->height(), c.Geometry.height());
      QVERIFY(label->width() >= c.Geometry.width());
      QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    } else {
      QCOMPARE(control->geometry(), c.Geometry);
    }
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) text = edit->text();
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* box = qobject_cast<QGroupBox*>(control)) text = box->title();
    if (auto* box = qobject_cast<QComboBox*>(control)) text = box->currentText();
    QCOMPARE(text, QString::fromLatin1(c.Text));
    QCOMPARE(control->isEnabled(), c.Enabled);
    QCOMPARE(control->isVisibleTo(&form), c.Visible);
    QCOMPARE(control->font().pointSize(), c.PointSize);
  }
  QVERIFY(window.Control<QRadioButton>("RadioButton1")->isChecked());
  QVERIFY(!window.Control<QRadioButton>("RadioButton2")->isChecked());
  QVERIFY(!window.Control<QCheckBox>("CheckBox1")->isChecked());
  for (const char* box :
       {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
    QVERIFY2(!window.Control<QCheckBox>(box)->isChecked(), box);
  const auto* panel = window.Control<QLabel>("Panel1");
  QCOMPARE(panel->frameShape(), QFrame::Panel);
  QCOMPARE(panel->frameShadow(), QFrame::Raised);
  QCOMPARE(panel->alignment(), Qt::Alignment(Qt::AlignCenter));

  QStringList tabOrder;
  for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) tabOrder.append(w->objectName());
  QCOMPARE(tabOrder,
           QStringList({"Edit1", "Button1", "Edit2", "Button2", "Button3", "Button4", "Button5",
                        "RadioButton1", "RadioButton2", "CheckBox1", "CheckBox2", "ComboBox1",
                        "ComboBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"}));
  for (const char* box : {"GroupBox2", "GroupBox3", "GroupBox4"})
    QCOMPARE(window.Control<QGroupBox>(box)->styleSheet(),
             window.Control<QGroupBox>("GroupBox1")->styleSheet());
  // Each line-work caption shows whole in its box.
  for (const char* box : {"CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
    QVERIFY2(window.Control<QCheckBox>(box)->sizeHint().width() <=
                 window.Control<QCheckBox>(box)->width(),
             box);
  QCOMPARE(window.Control<QCheckBox>("CheckBox3")->toolTip(),
           QString("Also ellipses and curved polyline segments; as points within 0.05 m of the "
                   "curve"));
  // Every UTM zone can be chosen, the common systems first.
  auto* const systems = window.Control<QComboBox>("ComboBox1");
  QCOMPARE(systems->count(), 5 + 60);
  QCOMPARE(systems->itemText(1), QString::fromUtf8("Gauss-Kr\xC3\xBCger"));
  QVERIFY(systems->findText("UTM zone 1") >= 0 && systems->findText("UTM zone 60") >= 0);
  QVERIFY(window.Dialogs.Messages.empty());
}

// Convert is enabled exactly while both fields hold a path, whatever the
// order they were filled in and after either dialog is cancelled.
void TForm1Test::ConvertRule_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<bool>("inputShown");
  QTest::addColumn<bool>("outputShown");
  QTest::addColumn<QStringList>("messages");
  const QStringList none;
  const QStringList warning{"warning: No input file selected"};
  QTest::newRow("input only") << QStringList{"input"} << true << false << none;
  QTest::newRow("output only") << QStringList{"output"} << false << true << none;
  QTest::newRow("input, output") << QStringList{"input", "output"} << true << true << none;
  QTest::newRow("output, input") << QStringList{"output", "input"} << true << true << none;
  QTest::newRow("open dialog cancelled")
      << QStringList{"input", "output", "cancel input"} << false << true << warning;
  QTest::newRow("chooser cancelled")
      << QStringList{"input", "output", "cancel output"} << true << false << none;
  QTest::newRow("chosen again after a cancel")
      << QStringList{"output", "cancel input", "input"} << true << true << warning;
}

void TForm1Test::ConvertRule() {
  QFETCH(QStringList, steps);
  QFETCH(bool, inputShown);
  QFETCH(bool, outputShown);
  QFETCH(QStringList, messages);
  TempDir dir;
  const QString input = Q(dir.Write("plan.dxf", kLineDrawing));
  TWindow window;
  for (const QString& step : steps) {
    if (step == "input") window.ChooseInput(input);
    if (step == "output") window.ChooseOutput(Q(dir.Path()));
    if (step == "cancel input") window.Click("Button1");  // no answer: cancelled
    if (step == "cancel output") window.Click("Button2");
  }
  QCOMPARE(window.Edit("Edit1"), inputShown ? input : QString());
  QCOMPARE(window.Edit("Edit2"), outputShown ? Q(dir.Path()) : QString());
  QCOMPARE(window.ConvertEnabled(), inputShown && outputShown);
  QCOMPARE(window.Messages(), messages);
}

// Where the directory chooser opens.
void TForm1Test::ChooserStart_data() {
  QTest::addColumn<QString>("drawing");  // relative to a fresh directory
  QTest::addColumn<bool>("cancelOpenDialogAfter");
  QTest::addColumn<bool>("removeDrawingsDirectory");
  QTest::addColumn<QString>("expected");  // "@" stands for the fresh directory
  QTest::newRow("input's directory") << "survey/plan.dxf" << false << false << "@/survey";
  QTest::newRow("input's directory after a cancel")
      << "survey/plan.dxf" << true << false << "@/survey";
  QTest::newRow("before any input")
      << "" << false << false << QCoreApplication::applicationDirPath();
  QTest::newRow("input's directory gone")
      << "survey/plan.dxf" << false << true << QDir::currentPath();
  QTest::newRow("input in the root") << "/plan.dxf" << false << false << "/";
}

void TForm1Test::ChooserStart() {
  QFETCH(QString, drawing);
  QFETCH(bool, cancelOpenDialogAfter);
  QFETCH(bool, removeDrawingsDirectory);
  QFETCH(QString, expected);
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "survey");
  TWindow window;
  if (!drawing.isEmpty())
    window.ChooseInput(drawing.startsWith('/') ? drawing : Q(dir.Path()) + "/" + drawing);
  if (cancelOpenDialogAfter) window.Click("Button1");
  if (removeDrawingsDirectory) std::filesystem::remove(dir.Path() / "survey");
  window.Click("Button2");
  QCOMPARE(window.Dialogs.ChooserStarts, QStringList{expected.replace("@", Q(dir.Path()))});
}

// Hiding the OSM options keeps their marks, and a hidden "Invert" mark
// still inverts a GPX conversion.
void TForm1Test::OsmOptionsKeepTheirMarks() {
  TempDir dir;
  TWindow window;
  window.ChooseInput(Q(dir.Write("plan.dxf",
                                 "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n66\n1\n"
                                 "0\nVERTEX\n10\n3500000\n20\n5500000\n"
                                 "0\nVERTEX\n10\n3500100\n20\n5500000\n"
                                 "0\nVERTEX\n10\n3500100\n20\n5500100\n"
                                 "0\nSEQEND\n0\nENDSEC\n0\nEOF\n")));
  window.ChooseOutput(Q(dir.Path()));
  auto* const options = window.Control<QGroupBox>("GroupBox2");
  auto* const nameTag = window.Control<QCheckBox>("CheckBox1");
  auto* const invert = window.Control<QCheckBox>("CheckBox2");
  const auto trackPoints = [&dir] {
    QStringList points;
    for (const QString& line : Q(ReadFileBytes(dir.File("plan.gpx"))).split("\r\n"))
      if (line.contains("<trkpt")) points.append(line);
    return points;
  };

  window.Click("RadioButton2");
  QVERIFY(options->isVisibleTo(&window.Form));
  window.Click("CheckBox1");
  window.Click("CheckBox2");
  window.Click("RadioButton1");
  QVERIFY(!options->isVisibleTo(&window.Form));
  QVERIFY(nameTag->isChecked() && invert->isChecked());
  window.Click("Button3");
  const QStringList inverted = trackPoints();

  window.Click("RadioButton2");
  QVERIFY(options->isVisibleTo(&window.Form));
  QVERIFY(nameTag->isChecked() && invert->isChecked());
  window.Click("CheckBox2");
  window.Click("RadioButton1");
  window.Click("Button3");
  QStringList plain = trackPoints();
  QCOMPARE(plain.size(), 3);
  std::reverse(plain.begin(), plain.end());
  QCOMPARE(inverted, plain);
}

void TForm1Test::Help() {
  TWindow window;
  window.Click("Button4");
  const QStringList lines{
      "Program vectrail Version 1.4 2009-10-06 by Brenkow (vectrail@example.org)",
      "",
      "Reads the POLYLINE, LWPOLYLINE and LINE entities of the SECTION ENTITIES from an DXF "
      "File",
      "(Gauss Krueger Coordinates including strip number, UTM, Swiss grid or degrees: "
      "Automatic "
      "finds which from the numbers, or choose the coordinate system)",
      "",
      "Writes a GPX File, one track per POLYLINE/LWPOLYLINE/LINE(Readable by JOSM)",
      "or an OSM File, one way per POLYLINE/LWPOLYLINE/LINE",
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
      "Points (waypoints/nodes): each POINT becomes a GPX waypoint (before the tracks) or an "
      "OSM node.",
      "Heights (GPX): every waypoint and track point gets the Z of the drawing as height (OSM "
      "has no heights).",
      "",
      "OSM options:",
      "if the first checkbox is checked, the generated OSM ways will get the name of their dxf "
      "layer as name tag.",
      "if the second checkbox is checked, the order of the generated ways will be inverted.",
      "",
      "",
  };
  QCOMPARE(window.Messages(), QStringList{"information: " + lines.join("\n") + "\n"});
  QCOMPARE(window.Status(), QString());
  QCOMPARE(window.Edit("Edit1"), QString());
  QVERIFY(!window.ConvertEnabled());
}

// A committed drawing converted from the window in each format.
void TForm1Test::ConvertsFixture_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<bool>("osm");
  QTest::newRow("R12 polylines as GPX") << "r12_polylines" << false;
  QTest::newRow("R2000 lightweight polylines as OSM with name tags")
      << "r2000_lwpolylines" << true;
}

void TForm1Test::ConvertsFixture() {
  QFETCH(QString, fixture);
  QFETCH(bool, osm);
  int entities = 0;
  const QString ready = ReadyLineOf(fixture, entities);
  TempDir dir;
  TWindow window;
  window.ChooseInput(QStringLiteral(VECTRAIL_TEST_DATA_DIR "/dxf/") + fixture + ".dxf");
  window.ChooseOutput(Q(dir.Path()));
  if (osm) {
    window.Click("RadioButton2");
    window.Click("CheckBox1");
  }
  window.Click("Button3");

  QCOMPARE(window.Status(), ready);
  QVERIFY(window.Dialogs.Messages.empty());
  QVERIFY(window.ConvertEnabled());
  const QString output =
      Q(ReadFileBytes(dir.File(fixture.toStdString() + (osm ? ".osm" : ".gpx"))));
  QVERIFY(output.startsWith("<?xml version=\"1.0\" encoding="));
  if (osm) {
    QCOMPARE(output.count("<way "), entities);
    QCOMPARE(output.count("<tag k=\"name\""), entities);
  } else {
    QCOMPARE(output.count("<trk>"), entities);
  }
}

// A drawing whose lines all end in CR CR LF after a faulty copy: every line
// is a malformed code line. "OK" goes on to the next, "Abbrechen" ends the
// conversion at once; neither replaces an earlier output.
void TForm1Test::GroupCodeError_data() {
  QTest::addColumn<bool>("goOn");
  QTest::newRow("OK") << true;
  QTest::newRow("Abbrechen") << false;
}

void TForm1Test::GroupCodeError() {
  QFETCH(bool, goOn);
  TempDir dir;
  const std::string input =
      dir.Write("plan.dxf",
                "0\r\r\nSECTION\r\r\n2\r\r\nENTITIES\r\r\n0\r\r\nENDSEC\r\r\n0\r\r\nEOF\r\r\n");
  const std::string earlier = dir.Write("plan.gpx", "earlier run");
  TWindow window;
  window.ChooseInput(Q(input));
  window.ChooseOutput(Q(dir.Path()));
  window.Dialogs.MessageAnswers.assign(8, goOn);
  window.Click("Button3");

  QStringList expected;
  for (int line = 1; line <= (goOn ? 8 : 1); ++line)
    expected.append(QStringLiteral("error OK/Abbrechen: Fehler in Zeile %1: Gruppennummer "
                                   "ist keine positive ganze Zahl.")
                        .arg(line));
  QCOMPARE(window.Messages(), expected);
  QCOMPARE(window.Status(),
           goOn ? "No ENTITIES section in " + Q(input) + "."
                : QString("Conversion cancelled at line 1; nothing was written."));
  QCOMPARE(Q(ReadFileBytes(earlier)), QString("earlier run"));
  QVERIFY(window.ConvertEnabled());
}

// A Convert handled while a conversion runs, in the pass that paints
// "Converting..." or from inside the group-code box, starts no second one.
void TForm1Test::ConvertDuringAConversionIsIgnored() {
  TempDir dir;
  TWindow window;
  window.ChooseInput(Q(dir.Write("plan.dxf", kDrawingWithBadCode)));
  window.ChooseOutput(Q(dir.Path()));
  QAbstractButton* const convert = window.Control("Button3");
  QStringList statusesSeen;
  window.Dialogs.WhileMessageShown = [&] {
    statusesSeen.append(window.Status());
    if (statusesSeen.size() < 3) convert->click();  // bounded, should it recurse
  };
  QMetaObject::invokeMethod(convert, "click", Qt::QueuedConnection);
  convert->click();
  QCoreApplication::processEvents();  // would run a click still queued

  const QString box = QStringLiteral(
      "error OK/Abbrechen: Fehler in Zeile 5: Gruppennummer ist keine positive ganze Zahl.");
  QCOMPARE(window.Messages(), QStringList{box});
  QCOMPARE(statusesSeen, QStringList{"Converting..."});
  QCOMPARE(window.Status(), kReadyOneLine);

  // Afterwards Convert converts again.
  window.Dialogs.WhileMessageShown = nullptr;
  convert->click();
  QCOMPARE(window.Messages(), QStringList({box, box}));
  QCOMPARE(window.Status(), kReadyOneLine);
}

void TForm1Test::IoFailureIsShownAndTheWindowGoesOn() {
  TempDir dir;
  const std::string missing = dir.File("missing.dxf");
  TWindow window;
  window.ChooseInput(Q(missing));
  window.ChooseOutput(Q(dir.Path()));
  window.Click("Button3");
  QCOMPARE(window.Messages(),
           QStringList{"error: " + Q(missing) + ": No such file or directory"});
  QCOMPARE(window.Status(), "Cannot open " + Q(missing) + ": No such file or directory");

  window.ChooseInput(Q(dir.Write("plan.dxf", kLineDrawing)));
  window.Click("Button3");
  QCOMPARE(window.Status(), kReadyOneLine);
  QCOMPARE(window.Messages().size(), 1);
}

void TForm1Test::ExceptionInAHandlerIsShown() {
  TempDir dir;
  const QString input = Q(dir.Write("plan.dxf", kLineDrawing));
  TWindow window;
  window.ChooseInput(input);
  window.Dialogs.OpenDialogFailure = "the file system went away";
  window.Click("Button1");
  QCOMPARE(window.Messages(), QStringList{"error: the file system went away"});
  QCOMPARE(window.Edit("Edit1"), input);

  window.ChooseInput(input + "2");
  QCOMPARE(window.Edit("Edit1"), input + "2");
  QCOMPARE(window.Messages().size(), 1);
}

// The drawing named on the command line or dropped on the window is taken
// as if confirmed in the open dialog; a drop of anything else is refused.
void TForm1Test::DrawingFromOutside_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("taken");
  QTest::newRow("command line, relative") << "command line"
                                          << "plan.dxf" << true;
  QTest::newRow("dropped") << "drop"
                           << "plan.DXF" << true;
  QTest::newRow("dropped, not a drawing") << "drop"
                                          << "plan.txt" << false;
}

void TForm1Test::DrawingFromOutside() {
  QFETCH(QString, how);
  QFETCH(QString, name);
  QFETCH(bool, taken);
  TempDir dir;
  const QString path = Q(dir.Write(name.toStdString(), kLineDrawing));
  const QString previousDirectory = QDir::currentPath();
  QDir::setCurrent(Q(dir.Path()));
  TWindow window;
  bool dragAccepted = taken;
  if (how == "command line") {
    window.Form.ChooseDrawing(name);
  } else {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&window.Form, &enter);
    dragAccepted = enter.isAccepted();
    QDropEvent drop({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.Form, &drop);
  }
  QDir::setCurrent(previousDirectory);

  QCOMPARE(dragAccepted, taken);

  QCOMPARE(window.Edit("Edit1"), taken ? path : QString());
  // The drawing's folder is the output directory at once, as on the
  // command line.
  QCOMPARE(window.Edit("Edit2"), taken ? Q(dir.Path()) : QString());
  QCOMPARE(window.ConvertEnabled(), taken);
  window.Click("Button2");
  window.Dialogs.Files.emplace_back(std::nullopt);
  window.Click("Button1");
  if (taken) {
    QCOMPARE(window.Dialogs.ChooserStarts, QStringList{Q(dir.Path())});
    QCOMPARE(window.Dialogs.OpenDialogStarts, QStringList{path});
  } else {
    QCOMPARE(window.Dialogs.OpenDialogStarts, QStringList{QString()});
  }
}

void TForm1Test::ExitEndsTheProgram_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::newRow("Exit") << false;
  QTest::newRow("close box") << true;
}

void TForm1Test::ExitEndsTheProgram() {
  QFETCH(bool, closeBox);
  TWindow window;
  window.Form.show();
  QTimer::singleShot(0, &window.Form, [&] {
    if (closeBox)
      window.Form.close();
    else
      window.Click("Button5");
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  watchdog.start(10000);
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(window.Dialogs.Messages.empty());
}

// The window with Qt's own dialogs: each opens as a child of the window.
void TForm1Test::QtDialogsStandOverTheWindow() {
  TForm1 form;
  struct TOpened {
    QString Class;
    QString Title;
    bool OverTheWindow = false;
  };
  QList<TOpened> opened;
  // Records each modal dialog once it is open, and cancels it.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened.append({QString::fromLatin1(dialog->metaObject()->className()),
                     dialog->windowTitle(), dialog->parentWidget() == &form});
      dialog->reject();
    }
  });
  closer.start(10);
  for (const char* control : {"Button4", "Button2", "Button1"})
    form.findChild<QPushButton*>(QString::fromLatin1(control))->click();
  closer.stop();
  // The open dialog cancelled, a warning follows.
  QCOMPARE(opened.size(), 4);
  QCOMPARE(opened[0].Class, QStringLiteral("QMessageBox"));
  QCOMPARE(opened[0].Title, QStringLiteral("Informationen"));
  QCOMPARE(opened[1].Class, QStringLiteral("QFileDialog"));
  QCOMPARE(opened[1].Title, QStringLiteral("Verzeichnis auswählen"));
  QCOMPARE(opened[2].Class, QStringLiteral("QFileDialog"));
  QCOMPARE(opened[3].Class, QStringLiteral("QMessageBox"));
  QCOMPARE(opened[3].Title, QStringLiteral("Warnung"));
  for (const TOpened& dialog : opened) QVERIFY(dialog.OverTheWindow);
}

// The system chosen in the window, or found by Automatic: the statuses are
// the command line's (tests/cli/system_choice_test.cpp holds the positions
// against cs2cs); a refused drawing leaves the earlier output.
void TForm1Test::SystemChoice_data() {
  QTest::addColumn<QString>("drawing");  // the ENTITIES section's body
  QTest::addColumn<QString>("system");
  QTest::addColumn<QString>("datumShift");
  QTest::addColumn<bool>("datumShiftEnabled");
  QTest::addColumn<QString>("status");  // "@" for the drawing's path
  const auto line = [](const char* x1, const char* y1, const char* x2, const char* y2) {
    return QStringLiteral("0\nLINE\n10\n%1\n20\n%2\n11\n%3\n21\n%4\n").arg(x1, y1, x2, y2);
  };
  const QString ready = kReadyOneLine;
  const QString gk = QString::fromUtf8("Gauss-Kr\xC3\xBCger");
  QTest::newRow("UTM32 found") << line("32512345", "5500000", "32512400", "5500100")
                               << "Automatic"
                               << "Seven parameters" << true << ready + " (UTM zone 32)";
  QTest::newRow("Gauss-Kr\xC3\xBCger found")
      << line("3500000", "5500000", "3450000", "5500000") << "Automatic"
      << "BETA2007 grid" << true << ready;
  QTest::newRow("6-digit UTM under Automatic")
      << line("412345", "5800000", "412400", "5800100") << "Automatic"
      << "Seven parameters" << true
      << "Line 8 of @: 412345 / 5800000: eastings of 6 digits are UTM without the zone number: "
         "choose UTM zone 32 or 33 (-s UTM32 / -s UTM33); nothing was written.";
  QTest::newRow("6-digit UTM as UTM zone 33")
      << line("412345", "5800000", "412400", "5800100") << "UTM zone 33"
      << "Seven parameters" << false << ready;
  QTest::newRow("local coordinates")
      << line("12.5", "100", "20", "200") << "Automatic"
      << "Seven parameters" << true
      << "Line 8 of @: 12.5 / 100 fits no coordinate system (the "
         "drawing has local coordinates, not map coordinates); "
         "choose the system by hand; nothing was written.";
  QTest::newRow("UTM taken for Gauss-Kr\xC3\xBCger")
      << line("32512345", "5500000", "32512400", "5500100") << gk << "Seven parameters" << true
      << QString::fromUtf8(
             "The vertex at line 8 of @, 32512345 / 5500000, has no position in the coordinate "
             "system GK (its area: 5\xC2\xB0 E to 16\xC2\xB0 E, 46.5\xC2\xB0 N to 56\xC2\xB0 "
             "N); it "
             "looks like UTM zone 32 with the zone in front: -s UTM32; nothing was written.");
  QTest::newRow("Swiss grid") << line("600000", "200000", "600100", "200100") << "Swiss grid"
                              << "Seven parameters" << false << ready;
  QTest::newRow("Bessel degrees with BETA2007")
      << line("7.483333333333", "53.5", "10.3", "48.8") << "Bessel degrees"
      << "BETA2007 grid" << true << ready;
}

void TForm1Test::SystemChoice() {
  QFETCH(QString, drawing);
  QFETCH(QString, system);
  QFETCH(QString, datumShift);
  QFETCH(bool, datumShiftEnabled);
  QFETCH(QString, status);
  TempDir dir;
  const QString input = Q(dir.Write(
      "plan.dxf", "0\nSECTION\n2\nENTITIES\n" + drawing.toStdString() + "0\nENDSEC\n0\nEOF\n"));
  const std::string earlier = dir.Write("plan.gpx", "earlier run");
  TWindow window;
  window.Form.ChooseDrawing(input);
  window.Pick("ComboBox2", datumShift);
  window.Pick("ComboBox1", system);
  QCOMPARE(window.Control<QComboBox>("ComboBox2")->isEnabled(), datumShiftEnabled);
  window.Click("Button3");
  QCOMPARE(window.Status(), QString(status).replace("@", input));
  const bool converted = status.startsWith("Ready.");
  QCOMPARE(ReadFileBytes(earlier) == "earlier run", !converted);
  QVERIFY(window.Dialogs.Messages.empty());
  // A refusal, which names the drawing's path, runs past the panel's 505
  // pixels: its start stays in sight and the tool tip holds it whole.
  const QLabel* const panel = window.Control<QLabel>("Panel1");
  QCOMPARE(panel->toolTip(), panel->text());
  QCOMPARE(panel->alignment(),
           converted ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignLeft | Qt::AlignVCenter);
}

// The line-work boxes reach the job: what each converts shows in the
// status's lists, heights as <ele> of the GPX points. The block's LINE
// lies at Z 1.5, the ARC at 3, the POINT at 12.5.
void TForm1Test::LineWorkChoice_data() {
  QTest::addColumn<QStringList>("checked");
  QTest::addColumn<QString>("status");
  QTest::addColumn<QStringList>("heights");  // every <ele> value written, once each
  const QString counts = QStringLiteral("Ready. 0/0/%1 POLYLINEs/LWPOLYLINEs/LINEs converted");
  QTest::newRow("none") << QStringList{}
                        << counts.arg(0) + "; not converted: 1 ARC, 1 INSERT, 1 POINT."
                        << QStringList{};
  QTest::newRow("curves") << QStringList{"CheckBox3"}
                          << counts.arg(0) + ", and 1 ARC; not converted: 1 INSERT, 1 POINT."
                          << QStringList{};
  QTest::newRow("blocks") << QStringList{"CheckBox4"}
                          << counts.arg(1) + "; not converted: 1 ARC, 1 POINT."
                          << QStringList{};
  QTest::newRow("points") << QStringList{"CheckBox5"}
                          << counts.arg(0) + ", and 1 POINT; not converted: 1 ARC, 1 INSERT."
                          << QStringList{};
  QTest::newRow("blocks with heights")
      << QStringList{"CheckBox4", "CheckBox6"}
      << counts.arg(1) + "; not converted: 1 ARC, 1 POINT." << QStringList{"1.500"};
  QTest::newRow("all four") << QStringList{"CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"}
                            << counts.arg(1) + ", and 1 ARC, 1 POINT."
                            << QStringList{"1.500", "12.500", "3.000"};
}

void TForm1Test::LineWorkChoice() {
  QFETCH(QStringList, checked);
  QFETCH(QString, status);
  QFETCH(QStringList, heights);
  TempDir dir;
  const QString input =
      Q(dir.Write("plan.dxf",
                  "0\nSECTION\n2\nBLOCKS\n"
                  "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB\n"
                  "0\nLINE\n8\nBlock\n10\n0\n20\n0\n30\n1.5\n11\n10\n21\n0\n31\n1.5\n"
                  "0\nENDBLK\n8\n0\n0\nENDSEC\n"
                  "0\nSECTION\n2\nENTITIES\n"
                  "0\nARC\n8\nArcs\n10\n3500000\n20\n5500000\n30\n3\n40\n10\n50\n0\n51\n90\n"
                  "0\nPOINT\n8\nPoints\n10\n3500010\n20\n5500010\n30\n12.5\n"
                  "0\nINSERT\n8\n0\n2\nB\n10\n3500100\n20\n5500100\n30\n0\n"
                  "0\nENDSEC\n0\nEOF\n"));
  TWindow window;
  window.Form.ChooseDrawing(input);
  window.Pick("ComboBox1", QString::fromUtf8("Gauss-Kr\xC3\xBCger"));
  for (const QString& box : checked) window.Click(qPrintable(box));
  window.Click("Button3");
  QCOMPARE(window.Status(), status);
  QVERIFY(window.Dialogs.Messages.empty());
  QStringList written;
  const QRegularExpression ele(QStringLiteral("<ele>([^<]*)</ele>"));
  for (auto match = ele.globalMatch(Q(ReadFileBytes(dir.File("plan.gpx")))); match.hasNext();)
    written.append(match.next().captured(1));
  written.sort();
  written.removeDuplicates();
  QCOMPARE(written, heights);
}

// The system, the datum shift and the line work outlive the window; the
// original controls start as they always did.
void TForm1Test::ChoicesAreRemembered() {
  TempDir dir;
  const QString settingsFile = Q(dir.File("vectrail.ini"));
  {
    TScriptedDialogs dialogs;
    QSettings settings(settingsFile, QSettings::IniFormat);
    TForm1 form(dialogs, nullptr, &settings);
    auto* const systems = form.findChild<QComboBox*>("ComboBox1");
    systems->setCurrentIndex(systems->findText("UTM zone 7"));
    auto* const shifts = form.findChild<QComboBox*>("ComboBox2");
    shifts->setCurrentIndex(shifts->findText("BETA2007 grid"));
    form.findChild<QRadioButton*>("RadioButton2")->click();
    for (const char* box : {"CheckBox3", "CheckBox5", "CheckBox6", "CheckBox6", "CheckBox1"})
      form.findChild<QCheckBox*>(box)->click();
  }
  TScriptedDialogs dialogs;
  QSettings settings(settingsFile, QSettings::IniFormat);
  TForm1 form(dialogs, nullptr, &settings);
  QCOMPARE(form.findChild<QComboBox*>("ComboBox1")->currentText(), QString("UTM zone 7"));
  QCOMPARE(form.findChild<QComboBox*>("ComboBox2")->currentText(), QString("BETA2007 grid"));
  QVERIFY(!form.findChild<QComboBox*>("ComboBox2")->isEnabled());
  QVERIFY(form.findChild<QRadioButton*>("RadioButton1")->isChecked());
  // Checked, and one checked and cleared again; the OSM options start clear.
  for (const auto& [box, checked] : {std::pair{"CheckBox3", true},
                                     {"CheckBox4", false},
                                     {"CheckBox5", true},
                                     {"CheckBox6", false},
                                     {"CheckBox1", false}})
    QVERIFY2(form.findChild<QCheckBox*>(box)->isChecked() == checked, box);
}

}  // namespace vectrail

QTEST_MAIN(vectrail::TForm1Test)
#include "form1_test.moc"
