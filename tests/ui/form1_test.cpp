// The converter window driven through its controls, with scripted dialogs,
// on the offscreen platform: what Qt itself does (layout, the status panel,
// drag and drop, QSettings, Qt's dialogs, Exit), and that each control
// reaches the form. The form's rules are tested in tests/form.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "core/banner.h"
#include "form/scripted_dialogs.h"
#include "geodesy/system_choice.h"
#include "support/line_drawing.h"
#include "support/temp_dir.h"
#include "ui/form1.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::TScriptedDialogs;

using testing::kDrawingWithBadCode;
using testing::kLineDrawing;
const QString kReadyOneLine = QString::fromLatin1(testing::kReadyOneLine);
const QString kOtherEpsg = QString::fromUtf8("Other (EPSG code)\xE2\x80\xA6");

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(const std::filesystem::path& path) { return Q(path.string()); }
std::string Path(const QString& path) { return QFile::encodeName(path).toStdString(); }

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
    Dialogs.Files.emplace_back(Path(path));
    Click("Button1");
  }
  void ChooseOutput(const QString& directory) {
    Dialogs.Directories.emplace_back(Path(directory));
    Click("Button2");
  }

  // "warning: No input file selected"; "OK/Abbrechen" marks a second button.
  QStringList Messages() const {
    QStringList described;
    for (const std::string& message : Dialogs.Described()) described.append(Q(message));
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
  void CaptionsShowWhole_data();
  void CaptionsShowWhole();
  void BrowseButtonsReachTheForm();
  void OsmOptionsKeepTheirMarks();
  void FormatButtonsAreOneChoice();
  void HelpReachesTheForm();
  void ConvertsFixture();
  void ConvertDuringAConversionIsIgnored();
  void ExceptionInAHandlerIsShown();
  void DrawingFromOutside_data();
  void DrawingFromOutside();
  void ExitEndsTheProgram_data();
  void ExitEndsTheProgram();
  void QtDialogsStandOverTheWindow();
  void StatusPanel_data();
  void StatusPanel();
  void ChoicesAreRemembered();
  void EpsgCodeDialog();
  void ControlsAreOffDuringARun();
  void ExitDuringARunStopsIt_data();
  void ExitDuringARunStopsIt();
};

void TForm1Test::StartState() {
  TWindow window;
  TForm1& form = window.Form;
  QCOMPARE(form.windowTitle(), QString::fromUtf8("vectrail Version 1.4 2009-10-06 by Brenkow"));
  // The original layout, with the coordinate system's box to its right,
  // the line work's below that and the OSM ways' at the bottom; the more
  // formats' box left of the output format's.
  QCOMPARE(form.size(), QSize(737, 349));
  QCOMPARE(form.pos(), QPoint(385, 184));
  QCOMPARE(form.font().pointSize(), 8);
  // A font of its own, not whatever the desktop matches for "MS Sans Serif".
  QCOMPARE(form.font().families(),
           QStringList({"DejaVu Sans", "Noto Sans", "Liberation Sans"}));
  QCOMPARE(QFontInfo(form.font()).family(), QString("DejaVu Sans"));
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
      {"RadioButton2", "GroupBox1", {16, 40, 57, 17}, "OSM", true, true, 8},
      {"GroupBox5", "Form1", {16, 96, 105, 65}, "More formats", true, true, 8},
      {"RadioButton3", "GroupBox5", {16, 16, 83, 17}, "KML", true, true, 8},
      {"RadioButton4", "GroupBox5", {16, 40, 83, 17}, "GeoJSON", true, true, 8},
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
      {"GroupBox4", "Form1", {536, 168, 185, 126}, "Line work", true, true, 8},
      {"CheckBox3", "GroupBox4", {8, 18, 175, 17}, "Arcs, circles, splines", true, true, 8},
      {"CheckBox4", "GroupBox4", {8, 39, 175, 17}, "Blocks (INSERT)", true, true, 8},
      {"CheckBox5", "GroupBox4", {8, 60, 175, 17}, "Points (waypoints/nodes)", true, true, 8},
      {"CheckBox6", "GroupBox4", {8, 81, 175, 17}, "Heights (GPX)", true, true, 8},
      {"CheckBox7", "GroupBox4", {8, 102, 175, 17}, "Texts (waypoints/nodes)", true, true, 8},
      // OSM's alone: off with GPX.
      {"GroupBox6", "Form1", {536, 301, 185, 41}, "OSM ways", false, true, 8},
      {"CheckBox8", "GroupBox6", {8, 18, 175, 17}, "Join ways at shared nodes", false, true, 8},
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
  for (const char* button : {"RadioButton2", "RadioButton3", "RadioButton4"})
    QVERIFY2(!window.Control<QRadioButton>(button)->isChecked(), button);
  QVERIFY(!window.Control<QCheckBox>("CheckBox1")->isChecked());
  for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                          "CheckBox6", "CheckBox7", "CheckBox8"})
    QVERIFY2(!window.Control<QCheckBox>(box)->isChecked(), box);
  const auto* panel = window.Control<QLabel>("Panel1");
  QCOMPARE(panel->frameShape(), QFrame::Panel);
  QCOMPARE(panel->frameShadow(), QFrame::Raised);
  QCOMPARE(panel->alignment(), Qt::Alignment(Qt::AlignCenter));

  QStringList tabOrder;
  for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) tabOrder.append(w->objectName());
  QCOMPARE(
      tabOrder,
      QStringList({"Edit1",        "Button1",   "Edit2",        "Button2",      "Button3",
                   "Button4",      "Button5",   "RadioButton1", "RadioButton2", "RadioButton3",
                   "RadioButton4", "CheckBox1", "CheckBox2",    "ComboBox1",    "ComboBox2",
                   "CheckBox3",    "CheckBox4", "CheckBox5",    "CheckBox6",    "CheckBox7",
                   "CheckBox8"}));
  for (const char* box : {"GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6"})
    QCOMPARE(window.Control<QGroupBox>(box)->styleSheet(),
             window.Control<QGroupBox>("GroupBox1")->styleSheet());
  QCOMPARE(window.Control("CheckBox8")->toolTip(),
           QString("Nodes at the same position are one node, so that lines that meet are "
                   "connected in JOSM"));
  QCOMPARE(window.Control<QCheckBox>("CheckBox3")->toolTip(),
           QString("Also ellipses and curved polyline segments; as points within 0.05 m of the "
                   "curve"));
  // Every UTM zone can be chosen, the common systems first.
  auto* const systems = window.Control<QComboBox>("ComboBox1");
  QCOMPARE(systems->count(), 5 + 60 + 2);
  QCOMPARE(systems->itemText(1), QString::fromUtf8("Gauss-Kr\xC3\xBCger"));
  QCOMPARE(systems->itemText(systems->count() - 2),
           QString::fromUtf8("Local: place by control points\xE2\x80\xA6"));
  QCOMPARE(systems->itemText(systems->count() - 1), kOtherEpsg);
  QVERIFY(systems->findText("UTM zone 1") >= 0 && systems->findText("UTM zone 60") >= 0);
  QVERIFY(window.Dialogs.Messages.empty());
}

// Every caption shows whole with room to spare in each family the window
// names (scripts/packages.sh installs them): DejaVu Sans, its own and the
// widest, and the others a Debian desktop may have in its place.
void TForm1Test::CaptionsShowWhole_data() {
  QTest::addColumn<QString>("family");
  for (const char* family : {"DejaVu Sans", "Noto Sans", "Liberation Sans"})
    QTest::newRow(family) << QString::fromLatin1(family);
}

void TForm1Test::CaptionsShowWhole() {
  QFETCH(QString, family);
  TWindow window;
  QFont font = window.Form.font();
  font.setFamilies({family});
  window.Form.setFont(font);
  QVERIFY2(QFontInfo(font).family() == family,
           qPrintable(family + " is not installed (scripts/packages.sh installs it)"));
  constexpr int kMargin = 6;  // pixels beside a caption that a slightly wider font may take
  int checked = 0;
  for (QWidget* control : window.Form.findChildren<QWidget*>()) {
    const QFontMetrics metrics = control->fontMetrics();
    int needed = -1;
    QString text;
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
      // The title's place in the boxes' style sheet: 7 pixels in, 2 on each side.
      text = box->title();
      needed = 7 + 2 + metrics.horizontalAdvance(text) + 2 + kMargin;
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      text = button->text();
      needed = metrics.horizontalAdvance(text) +
               2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) + kMargin;
    } else if (auto* mark = qobject_cast<QAbstractButton*>(control)) {
      text = mark->text();
      needed = mark->sizeHint().width() + kMargin;
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      // The window's labels outside the boxes grow with their text; no frame cuts it.
      text = label->text();
      const bool grows = label->parentWidget() == &window.Form;
      needed = metrics.horizontalAdvance(text) + (grows ? 0 : kMargin);
    }
    if (needed < 0) continue;
    ++checked;
    QVERIFY2(needed <= control->width(),
             qPrintable(QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
                            .arg(control->objectName(), text)
                            .arg(needed)
                            .arg(control->width())));
    // And the control lies within its box, inside the border.
    if (control->parentWidget() != &window.Form)
      QVERIFY2(control->geometry().right() < control->parentWidget()->width() - 1,
               qPrintable(control->objectName()));
  }
  QCOMPARE(checked, 6 + 5 + 4 + 8 + 5);  // boxes, push buttons, radio buttons, marks, labels
}

// Either "..." button, answered or cancelled, reaches the form, and Convert
// follows the fields.
void TForm1Test::BrowseButtonsReachTheForm() {
  TempDir dir;
  const QString input = Q(dir.Write("plan.dxf", kLineDrawing));
  TWindow window;
  window.ChooseInput(input);
  QCOMPARE(window.Edit("Edit1"), input);
  QVERIFY(!window.ConvertEnabled());
  window.ChooseOutput(Q(dir.Path()));
  QCOMPARE(window.Edit("Edit2"), Q(dir.Path()));
  QVERIFY(window.ConvertEnabled());
  window.Click("Button2");  // no answer: cancelled
  QCOMPARE(window.Edit("Edit2"), QString());
  QVERIFY(!window.ConvertEnabled());
  window.Click("Button1");
  QCOMPARE(window.Edit("Edit1"), QString());
  QCOMPARE(window.Dialogs.OpenDialogStarts, (std::vector<std::string>{"", Path(input)}));
  QCOMPARE(window.Dialogs.ChooserStarts,
           (std::vector<std::string>{Path(Q(dir.Path())), Path(Q(dir.Path()))}));
  QCOMPARE(window.Messages(), QStringList{"warning: No input file selected"});
}

// Help's text is the form's (tests/form holds it line by line).
void TForm1Test::HelpReachesTheForm() {
  TWindow window;
  window.Click("Button4");
  QCOMPARE(window.Messages().size(), 1);
  QVERIFY(window.Messages().constFirst().startsWith(
      "information: Program vectrail Version 1.4 2009-10-06 by Brenkow"));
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

  auto* const heights = window.Control<QCheckBox>("CheckBox6");
  window.Click("RadioButton2");
  QVERIFY(options->isVisibleTo(&window.Form));
  QVERIFY(!heights->isEnabled());  // OSM has no heights
  window.Click("CheckBox1");
  window.Click("CheckBox2");
  window.Click("RadioButton1");
  QVERIFY(!options->isVisibleTo(&window.Form));
  QVERIFY(heights->isEnabled());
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

// The four format buttons, in two boxes, are one choice: clicking one
// clears the other three. Each reaches the form (Convert writes its file),
// and "OSM ways" is on with OSM alone, its mark kept.
void TForm1Test::FormatButtonsAreOneChoice() {
  TempDir dir;
  TWindow window;
  window.Form.ChooseDrawing(Q(dir.Write("plan.dxf", kLineDrawing)));
  const struct {
    const char* Button;
    const char* File;
  } formats[] = {{"RadioButton1", "plan.gpx"},
                 {"RadioButton2", "plan.osm"},
                 {"RadioButton3", "plan.kml"},
                 {"RadioButton4", "plan.geojson"}};
  auto* const osmWays = window.Control<QGroupBox>("GroupBox6");
  auto* const join = window.Control<QCheckBox>("CheckBox8");
  for (const std::size_t chosen : {1, 3, 2, 0, 1, 3}) {
    window.Click(formats[chosen].Button);
    for (std::size_t other = 0; other < std::size(formats); ++other)
      QVERIFY2(window.Control(formats[other].Button)->isChecked() == (other == chosen),
               formats[other].Button);
    const bool osm = chosen == 1;
    QCOMPARE(osmWays->isEnabled(), osm);
    QCOMPARE(join->isEnabled(), osm);
    if (osm && !join->isChecked()) window.Click("CheckBox8");
    QVERIFY(join->isChecked());
    window.Click("Button3");
    QCOMPARE(window.Status(), kReadyOneLine);
    QVERIFY2(QFile::exists(Q(dir.File(formats[chosen].File))), formats[chosen].File);
    QVERIFY(QFile::remove(Q(dir.File(formats[chosen].File))));
  }
  QCOMPARE(window.Settings.value("conversion/join"), QVariant(QStringLiteral("true")));
  QVERIFY(window.Dialogs.Messages.empty());
}

// One committed drawing converted through the window's controls, end to
// end: the browse buttons, the format, the name tag and Convert.
void TForm1Test::ConvertsFixture() {
  const QString fixture = QStringLiteral("r2000_lwpolylines");
  const bool osm = true;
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
    QCOMPARE(window.Dialogs.ChooserStarts, std::vector<std::string>{Path(Q(dir.Path()))});
    QCOMPARE(window.Dialogs.OpenDialogStarts, std::vector<std::string>{Path(path)});
  } else {
    QCOMPARE(window.Dialogs.OpenDialogStarts, std::vector<std::string>{""});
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

// The status panel shows its whole text: a status that fits is centred in
// the panel of one line; a refusal, which names the drawing's path, runs
// past the panel's 505 pixels, so it wraps, from the left, and the panel
// grows into the room below it; a status longer still (a path of many
// words) makes the window grow too. The system is picked in the boxes.
void TForm1Test::StatusPanel_data() {
  QTest::addColumn<QString>("folder");   // where the drawing lies, in the temporary one
  QTest::addColumn<QString>("drawing");  // the ENTITIES section's body
  QTest::addColumn<QString>("system");
  QTest::addColumn<bool>("datumShiftEnabled");
  QTest::addColumn<QString>("status");  // "@" for the drawing's path
  QTest::addColumn<int>("lines");       // at least
  QTest::addColumn<bool>("windowGrows");
  const QString sixDigits = "0\nLINE\n10\n412345\n20\n5800000\n11\n412400\n21\n5800100\n";
  const QString refusal =
      "Line 8 of @: 412345 / 5800000: eastings of 6 digits are UTM without the zone number: "
      "choose UTM zone 32 or 33 under System of the drawing; nothing was written.";
  QTest::newRow("Swiss grid, fits")
      << ""
      << "0\nLINE\n10\n600000\n20\n200000\n11\n600100\n21\n200100\n"
      << "Swiss grid" << false << kReadyOneLine << 1 << false;
  QTest::newRow("6-digit UTM under Automatic, refused")
      << "" << sixDigits << "Automatic" << true << refusal << 2 << false;
  QString deep;
  for (int level = 0; level < 24; ++level)
    deep += "/the survey of the old town hall and the market square " + QString::number(level);
  QTest::newRow("refused, in a folder of many words")
      << deep << sixDigits << "Automatic" << true << refusal << 9 << true;
}

void TForm1Test::StatusPanel() {
  QFETCH(QString, folder);
  QFETCH(QString, drawing);
  QFETCH(QString, system);
  QFETCH(bool, datumShiftEnabled);
  QFETCH(QString, status);
  QFETCH(int, lines);
  QFETCH(bool, windowGrows);
  TempDir dir;
  std::filesystem::create_directories(Path(Q(dir.Path()) + folder));
  const QString input =
      Q(dir.Write(Path(folder.mid(1) + (folder.isEmpty() ? "" : "/")) + "plan.dxf",
                  "0\nSECTION\n2\nENTITIES\n" + drawing.toStdString() + "0\nENDSEC\n0\nEOF\n"));
  TWindow window;
  window.Form.ChooseDrawing(input);
  window.Pick("ComboBox1", QStringLiteral("UTM zone 7"));
  QVERIFY(!window.Control<QComboBox>("ComboBox2")->isEnabled());
  window.Pick("ComboBox1", system);
  QCOMPARE(window.Control<QComboBox>("ComboBox2")->isEnabled(), datumShiftEnabled);
  window.Click("Button3");
  QCOMPARE(window.Status(), QString(status).replace("@", input));
  QVERIFY(window.Dialogs.Messages.empty());

  const QLabel* const panel = window.Control<QLabel>("Panel1");
  QVERIFY(panel->wordWrap());
  QCOMPARE(panel->alignment(),
           lines == 1 ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignLeft | Qt::AlignVCenter);
  // Tall enough for the text wrapped at its width: every line in sight.
  const int lineHeight = panel->fontMetrics().lineSpacing();
  const QRect needed = panel->fontMetrics().boundingRect(
      panel->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft, panel->text());
  QVERIFY2(needed.height() <= panel->contentsRect().height(),
           qPrintable(QStringLiteral("%1 of %2 pixels")
                          .arg(needed.height())
                          .arg(panel->contentsRect().height())));
  QVERIFY(needed.height() >= lines * lineHeight);
  QCOMPARE(panel->geometry().topLeft(), QPoint(16, 208));
  QCOMPARE(panel->width(), 505);
  QCOMPARE(panel->height() > 25, lines > 1);
  QVERIFY(window.Form.rect().contains(panel->geometry()));
  QCOMPARE(window.Form.height() > 349, windowGrows);
  QCOMPARE(window.Form.width(), 737);
  // The next drawing clears the status, and the panel is one line again.
  window.ChooseInput(input);
  QCOMPARE(window.Status(), QString());
  QCOMPARE(panel->height(), 25);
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
    for (const char* box : {"CheckBox3", "CheckBox5", "CheckBox6", "CheckBox6", "CheckBox7"})
      form.findChild<QCheckBox*>(box)->click();
    form.findChild<QRadioButton*>("RadioButton2")->click();
    form.findChild<QCheckBox*>("CheckBox1")->click();
    form.findChild<QCheckBox*>("CheckBox8")->click();
    form.findChild<QRadioButton*>("RadioButton3")->click();
  }
  {
    // As QSettings holds a bool, as the window of earlier versions wrote it.
    QSettings settings(settingsFile, QSettings::IniFormat);
    QCOMPARE(settings.value("conversion/curves"), QVariant(QStringLiteral("true")));
    QCOMPARE(settings.value("conversion/heights"), QVariant(QStringLiteral("false")));
    QCOMPARE(settings.value("conversion/points"), QVariant(QStringLiteral("true")));
    QCOMPARE(settings.value("conversion/texts"), QVariant(QStringLiteral("true")));
    QCOMPARE(settings.value("conversion/join"), QVariant(QStringLiteral("true")));
    QVERIFY(!settings.contains("conversion/blocks"));
    settings.setValue("conversion/blocks", true);
  }
  TScriptedDialogs dialogs;
  QSettings settings(settingsFile, QSettings::IniFormat);
  TForm1 form(dialogs, nullptr, &settings);
  QCOMPARE(form.findChild<QComboBox*>("ComboBox1")->currentText(), QString("UTM zone 7"));
  QCOMPARE(form.findChild<QComboBox*>("ComboBox2")->currentText(), QString("BETA2007 grid"));
  QVERIFY(!form.findChild<QComboBox*>("ComboBox2")->isEnabled());
  QVERIFY(form.findChild<QRadioButton*>("RadioButton1")->isChecked());
  // Checked, and one checked and cleared again; the OSM options start
  // clear, the OSM ways' mark as it was left.
  for (const auto& [box, checked] : {std::pair{"CheckBox3", true},
                                     {"CheckBox4", true},
                                     {"CheckBox5", true},
                                     {"CheckBox6", false},
                                     {"CheckBox7", true},
                                     {"CheckBox1", false},
                                     {"CheckBox8", true}})
    QVERIFY2(form.findChild<QCheckBox*>(box)->isChecked() == checked, box);
  form.findChild<QCheckBox*>("CheckBox4")->click();
  QCOMPARE(settings.value("conversion/blocks"), QVariant(QStringLiteral("false")));
}

// "Other (EPSG code)…" opens Qt's input dialog over the window, in the
// window's words; a code taken becomes an entry before it, chosen and
// remembered; an unknown one is refused in an error box and, like a
// cancel, leaves the system chosen before.
void TForm1Test::EpsgCodeDialog() {
  TempDir dir;
  QSettings settings(Q(dir.File("vectrail.ini")), QSettings::IniFormat);
  TForm1 form(nullptr, &settings);
  auto* const systems = form.findChild<QComboBox*>("ComboBox1");
  systems->setCurrentIndex(systems->findText("UTM zone 7"));

  struct TSeen {
    QString Class, Title, Label, Text, Ok, Cancel;
    bool OverTheWindow = false;
  };
  QList<TSeen> seen;
  QStringList answers;  // typed into each input dialog in turn; "" cancels
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    TSeen shown;
    shown.Class = QString::fromLatin1(dialog->metaObject()->className());
    shown.Title = dialog->windowTitle();
    shown.OverTheWindow = dialog->parentWidget() == &form;
    if (auto* const input = qobject_cast<QInputDialog*>(dialog)) {
      shown.Label = input->labelText();
      shown.Text = input->textValue();
      shown.Ok = input->okButtonText();
      shown.Cancel = input->cancelButtonText();
      const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
      input->setTextValue(answer);
      seen.append(shown);
      answer.isEmpty() ? input->reject() : input->accept();
      return;
    }
    if (auto* const box = qobject_cast<QMessageBox*>(dialog)) shown.Text = box->text();
    seen.append(shown);
    dialog->reject();
  });
  answerer.start(10);

  answers = QStringList{"25833"};
  systems->setCurrentIndex(systems->findText(kOtherEpsg));
  QCOMPARE(seen.size(), 1);
  QCOMPARE(seen[0].Class, QStringLiteral("QInputDialog"));
  QCOMPARE(seen[0].Title, QStringLiteral("EPSG code"));
  QCOMPARE(seen[0].Label,
           QStringLiteral("The EPSG code of the drawing's coordinate system (27700 or "
                          "EPSG:27700):"));
  QCOMPARE(seen[0].Text, QString());
  QCOMPARE(seen[0].Ok + "/" + seen[0].Cancel, QStringLiteral("OK/Abbrechen"));
  QVERIFY(seen[0].OverTheWindow);
  QCOMPARE(systems->currentText(), QStringLiteral("EPSG:25833"));
  QCOMPARE(systems->itemText(systems->count() - 3), QStringLiteral("EPSG:25833"));
  QCOMPARE(systems->itemText(systems->count() - 1), kOtherEpsg);
  QCOMPARE(settings.value("conversion/system").toString(), QStringLiteral("EPSG:25833"));

  answers = QStringList{"EPSG:999999", ""};
  systems->setCurrentIndex(systems->findText(kOtherEpsg));  // refused
  systems->setCurrentIndex(systems->findText(kOtherEpsg));  // cancelled
  answerer.stop();
  QCOMPARE(seen.size(), 4);
  QCOMPARE(seen[1].Text, QStringLiteral("EPSG:25833"));  // the field holds the code chosen
  QCOMPARE(seen[2].Class, QStringLiteral("QMessageBox"));
  QCOMPARE(seen[2].Title, QStringLiteral("Fehler"));
  QCOMPARE(seen[2].Text, Q(ReadSystemChoice("EPSG:999999", TDatumShift::Helmert).Error));
  QCOMPARE(seen[3].Class, QStringLiteral("QInputDialog"));
  QCOMPARE(systems->currentText(), QStringLiteral("EPSG:25833"));
  QCOMPARE(systems->count(), 5 + 60 + 3);
  QCOMPARE(settings.value("conversion/system").toString(), QStringLiteral("EPSG:25833"));

  // At the next start the entry is there, chosen.
  TScriptedDialogs dialogs;
  TForm1 again(dialogs, nullptr, &settings);
  QCOMPARE(again.findChild<QComboBox*>("ComboBox1")->currentText(),
           QStringLiteral("EPSG:25833"));
}

// While a conversion runs (here: while its group-code box is up) every
// control that would change it or what is remembered is off, Help and Exit
// are not; a click made on a box meanwhile (a mouse press and release
// queued for the window) is dropped, not acted on once the run is over.
void TForm1Test::ControlsAreOffDuringARun() {
  TempDir dir;
  TWindow window;
  window.ChooseInput(Q(dir.Write("plan.dxf", kDrawingWithBadCode)));
  window.ChooseOutput(Q(dir.Path()));
  const char* const controls[] = {
      "Button1",      "Button2",      "Button3",      "Button4",   "Button5",   "RadioButton1",
      "RadioButton2", "RadioButton3", "RadioButton4", "CheckBox1", "CheckBox2", "CheckBox3",
      "CheckBox4",    "CheckBox5",    "CheckBox6",    "CheckBox7", "ComboBox1", "ComboBox2"};
  const auto enabledOnes = [&] {
    QStringList enabled;
    for (const char* name : controls)
      if (window.Control<QWidget>(name)->isEnabled()) enabled.append(name);
    return enabled;
  };
  QCOMPARE(enabledOnes().size(), 18);
  // Convert, clicked from the keyboard, has the focus back after the run.
  window.Form.show();
  window.Form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window.Form));
  QAbstractButton* const convert = window.Control("Button3");
  convert->setFocus();
  QVERIFY(convert->hasFocus());
  QStringList enabledInTheBox;
  auto* const curves = window.Control<QCheckBox>("CheckBox3");
  window.Dialogs.WhileMessageShown = [&] {
    enabledInTheBox = enabledOnes();
    QVERIFY(!convert->hasFocus());
    const QPoint centre = curves->rect().center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(
          curves,
          new QMouseEvent(type, centre, curves->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier));
  };
  QTest::keyClick(convert, Qt::Key_Space);
  QCoreApplication::processEvents();

  QCOMPARE(enabledInTheBox, QStringList({"Button4", "Button5"}));
  QCOMPARE(window.Status(), kReadyOneLine);
  QCOMPARE(enabledOnes().size(), 18);
  QVERIFY(convert->hasFocus());
  QVERIFY(!curves->isChecked());
  QVERIFY(!window.Settings.contains("conversion/curves"));
  // The same click on the enabled box ticks it: the events are a click.
  window.Dialogs.WhileMessageShown = nullptr;
  const QPoint centre = curves->rect().center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(
        curves,
        new QMouseEvent(type, centre, curves->mapToGlobal(centre), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier));
  QCoreApplication::processEvents();
  QVERIFY(curves->isChecked());
}

// Exit, or the close box, during a run stops it at the next progress step,
// writing nothing, and ends the program. The drawing of 19,661 LINEs is
// the one tests/form reads, stopped where the click is first heard: at the
// first progress step, line 8,190.
void TForm1Test::ExitDuringARunStopsIt_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::newRow("Exit") << false;
  QTest::newRow("close box") << true;
}

void TForm1Test::ExitDuringARunStopsIt() {
  QFETCH(bool, closeBox);
  std::string drawing = "0\nSECTION\n2\nENTITIES\n";
  for (int line = 0; line < 19661; ++line)
    drawing += "0\nLINE\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n";
  drawing += "0\nENDSEC\n0\nEOF\n";
  TempDir dir;
  TWindow window;
  window.Form.ChooseDrawing(Q(dir.Write("long.dxf", drawing)));
  const std::string earlier = dir.Write("long.gpx", "earlier run");
  window.Form.show();
  // Queued one after the other: the second is handled while the run reads.
  QTimer::singleShot(0, &window.Form, [&] { window.Click("Button3"); });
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
  QCOMPARE(window.Status(),
           QStringLiteral("Conversion cancelled at line 8190; nothing was written."));
  QCOMPARE(ReadFileBytes(earlier), std::string("earlier run"));
  QVERIFY(window.Dialogs.Messages.empty());
}

}  // namespace vectrail

QTEST_MAIN(vectrail::TForm1Test)
#include "form1_test.moc"
