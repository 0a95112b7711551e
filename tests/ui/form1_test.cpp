// The converter window driven through its controls, with scripted dialogs,
// on the offscreen platform.
#include <QApplication>
#include <QCheckBox>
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
      described.append(QString::fromLatin1(kind) +
                       (message.Buttons == TMessageButtons::OkCancel ? " OK/Abbrechen: "
                                                                     : ": ") +
                       message.Text);
    }
    return described;
  }

  TScriptedDialogs Dialogs;
  TForm1 Form{Dialogs};
};

// "Ready. P/LW/L ..." for a fixture, counted from its record of entities.
QString ReadyLineOf(const QString& fixture, int& entities) {
  QFile record(QStringLiteral(VECTRAIL_TEST_DATA_DIR "/dxf/") + fixture + ".entities.txt");
  if (!record.open(QIODevice::ReadOnly)) qFatal("no record for %s", qPrintable(fixture));
  int polylines = 0, lwPolylines = 0, lines = 0;
  for (const QByteArray& line : record.readAll().split('\n')) {
    if (line.startsWith("entity P ")) ++polylines;
    if (line.startsWith("entity LW ")) ++lwPolylines;
    if (line.startsWith("entity L ")) ++lines;
  }
  entities = polylines + lwPolylines + lines;
  return QStringLiteral("Ready. %1/%2/%3 POLYLINEs/LWPOLYLINEs/LINEs converted.")
      .arg(polylines).arg(lwPolylines).arg(lines);
}

}  // namespace

class TForm1Test : public QObject {
  Q_OBJECT

 private slots:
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
};

void TForm1Test::StartState() {
  TWindow window;
  TForm1& form = window.Form;
  QCOMPARE(form.windowTitle(), QString::fromUtf8("vectrail Version 1.4 2009-10-06 by Brenkow"));
  QCOMPARE(form.size(), QSize(537, 238));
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
      {"CheckBox1", "GroupBox2", {8, 16, 273, 17}, "name tag = layer name (OSM only)", true, false, 8},
      {"CheckBox2", "GroupBox2", {8, 40, 273, 17}, "Invert sequence of vertices", true, false, 8},
  };
  for (const TControl& c : controls) {
    QWidget* const control = window.Control<QWidget>(c.Name);
    QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(c.Parent));
    if (auto* label = qobject_cast<QLabel*>(control); label && label != window.Control<QLabel>("Panel1")) {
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
    QCOMPARE(text, QString::fromLatin1(c.Text));
    QCOMPARE(control->isEnabled(), c.Enabled);
    QCOMPARE(control->isVisibleTo(&form), c.Visible);
    QCOMPARE(control->font().pointSize(), c.PointSize);
  }
  QVERIFY(window.Control<QRadioButton>("RadioButton1")->isChecked());
  QVERIFY(!window.Control<QRadioButton>("RadioButton2")->isChecked());
  QVERIFY(!window.Control<QCheckBox>("CheckBox1")->isChecked());
  QVERIFY(!window.Control<QCheckBox>("CheckBox2")->isChecked());
  const auto* panel = window.Control<QLabel>("Panel1");
  QCOMPARE(panel->frameShape(), QFrame::Panel);
  QCOMPARE(panel->frameShadow(), QFrame::Raised);
  QCOMPARE(panel->alignment(), Qt::Alignment(Qt::AlignCenter));

  QStringList tabOrder;
  for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) tabOrder.append(w->objectName());
  QCOMPARE(tabOrder, QStringList({"Edit1", "Button1", "Edit2", "Button2", "Button3",
                                  "Button4", "Button5", "RadioButton1", "RadioButton2",
                                  "CheckBox1", "CheckBox2"}));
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
  QTest::newRow("before any input") << "" << false << false
                                    << QCoreApplication::applicationDirPath();
  QTest::newRow("input's directory gone") << "survey/plan.dxf" << false << true
                                          << QDir::currentPath();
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
      "Reads the POLYLINE, LWPOLYLINE and LINE entities of the SECTION ENTITIES from an DXF File",
      "(Gauss Krueger Coordinates including strip number)",
      "",
      "Writes a GPX File, one track per POLYLINE/LWPOLYLINE/LINE(Readable by JOSM)",
      "or an OSM File, one way per POLYLINE/LWPOLYLINE/LINE",
      "",
      "BLOCKs, POINTS etc. are not converted until now.",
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
  const std::string input = dir.Write(
      "plan.dxf", "0\r\r\nSECTION\r\r\n2\r\r\nENTITIES\r\r\n0\r\r\nENDSEC\r\r\n0\r\r\nEOF\r\r\n");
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
  QTest::newRow("command line, relative") << "command line" << "plan.dxf" << true;
  QTest::newRow("dropped") << "drop" << "plan.DXF" << true;
  QTest::newRow("dropped, not a drawing") << "drop" << "plan.txt" << false;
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
    if (closeBox) window.Form.close();
    else window.Click("Button5");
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

}  // namespace vectrail

QTEST_MAIN(vectrail::TForm1Test)
#include "form1_test.moc"
