// The Qt control-points dialog driven through its controls on the
// offscreen platform: that it shows the form's table and fit, and that
// each control reaches the form. The form's rules are tested in tests/form.
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "form/control_points_form.h"
#include "form/scripted_dialogs.h"
#include "geodesy/proj_presence.h"
#include "support/temp_dir.h"
#include "ui/control_points_dialog.h"
#include "ui/form1.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::TScriptedDialogs;

const std::vector<TFormChoice> kMapSystems = {
    {"Gauss-Kr\xC3\xBCger", "GK"}, {"UTM zone 32", "UTM32"}, {"Swiss grid", "CH1903"}};

// The dialog over a drawing with a world file (and the .prj GDAL writes
// for UTM zone 32N) beside it.
struct TDialog {
  // The table is filled before the dialog shows it.
  static TControlPointsForm Opened(const TempDir& dir) {
    dir.Write("site.wld", ReadFileBytes(VECTRAIL_TEST_DATA_DIR "/control/site_mm.wld"));
    dir.Write("site.prj", ReadFileBytes(VECTRAIL_TEST_DATA_DIR "/control/site_mm.prj"));
    TControlPointsForm form(kMapSystems, ProjLoads());
    form.Open(dir.Write("site.dxf", ""));
    return form;
  }
  template <typename T>
  T* Control(const char* name) {
    T* const control = Dialog.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("the dialog has no control %s", name);
    return control;
  }
  QTableWidget& Table() { return *Control<QTableWidget>("Table"); }
  QString Cell(int row, int column) {
    const QTableWidgetItem* const item = Table().item(row, column);
    return item == nullptr ? QString() : item->text();
  }
  void Type(int row, int column, const char* text) {
    Table().item(row, column)->setText(QString::fromUtf8(text));
  }
  void Click(const char* name) { Control<QPushButton>(name)->click(); }

  TempDir Dir;
  TScriptedDialogs Messages;
  TControlPointsForm Form = Opened(Dir);
  TControlPointsDialog Dialog{Form, Messages, nullptr};
};

}  // namespace

class TControlPointsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // It opens with the world file's points and the .prj's system, and the
  // residuals follow what is typed: the first map point 0.020 m off, as in
  // tests/form, leaves 0.010, 0.007, 0.000, 0.007 by the hand computation
  // there.
  void FillsShowsTheResidualsAndTakesThePoints() {
    TDialog dialog;
    dialog.Dialog.show();
    QCOMPARE(dialog.Dialog.windowTitle(), QStringLiteral("Control points"));
    QCOMPARE(dialog.Table().rowCount(), 2);
    QCOMPARE(dialog.Cell(1, 0), QStringLiteral("line 2"));
    QCOMPARE(dialog.Cell(1, 1), QStringLiteral("47141.016151377546"));
    QCOMPARE(dialog.Cell(1, 4), QStringLiteral("5412025"));
    QCOMPARE(dialog.Control<QComboBox>("MapSystem")->currentText(),
             QStringLiteral("UTM zone 32"));
    QCOMPARE(dialog.Cell(0, 5), QStringLiteral("0.000"));
    QCOMPARE(dialog.Control<QLabel>("FitLine")->text(),
             QStringLiteral("RMS 0.000 m, worst 0.000 m at line 1"));

    const char* const square[4][5] = {{"K1", "0", "0", "500000.020", "5500000"},
                                      {"K2", "50", "0", "500000", "5500100"},
                                      {"K3", "50", "50", "499900", "5500100"},
                                      {"K4", "0", "50", "499900", "5500000"}};
    dialog.Click("AddRow");
    dialog.Click("AddRow");
    QCOMPARE(dialog.Table().rowCount(), 4);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 5; ++column) dialog.Type(row, column, square[row][column]);
    const QStringList residuals = {dialog.Cell(0, 5), dialog.Cell(1, 5), dialog.Cell(2, 5),
                                   dialog.Cell(3, 5)};
    QCOMPARE(residuals, (QStringList{"0.010", "0.007", "0.000", "0.007"}));
    QCOMPARE(dialog.Control<QLabel>("FitLine")->text(),
             QStringLiteral("RMS 0.007 m, worst 0.010 m at K1"));
    // A residual is the fit's: it cannot be typed over.
    QVERIFY(!(dialog.Table().item(0, 5)->flags() & Qt::ItemIsEditable));

    dialog.Control<QComboBox>("MapSystem")->setCurrentIndex(0);
    QCOMPARE(dialog.Form.MapSystem().Name, std::string("GK"));
    dialog.Click("Ok");
    QCOMPARE(dialog.Dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.Messages.Messages.empty());
    const std::vector<TControlPoint> points = dialog.Form.Points();
    QCOMPARE(points.size(), std::size_t{4});
    QCOMPARE(points[2].Name, std::string("K3"));
    QCOMPARE(static_cast<double>(points[0].Map.X), 500000.02);
  }

  // OK on a table the form refuses says why and keeps the dialog open; a
  // removed row leaves the form's table too; the world file is saved beside
  // the drawing.
  void RefusesRemovesAndSaves() {
    TDialog dialog;
    dialog.Dialog.show();
    dialog.Click("AddRow");
    dialog.Type(2, 3, "1,5");
    dialog.Click("Ok");
    QCOMPARE(dialog.Messages.Described(),
             (std::vector<std::string>{"error: Row 3: its map X is no number."}));
    QVERIFY(dialog.Dialog.isVisible());
    QCOMPARE(
        dialog.Control<QLabel>("FitLine")->text(),
        QStringLiteral("RMS 0.000 m, worst 0.000 m at line 1; Row 3: its map X is no number."));

    dialog.Table().setCurrentCell(2, 0);
    dialog.Click("RemoveRow");
    QCOMPARE(dialog.Table().rowCount(), 2);
    QCOMPARE(dialog.Form.Rows().size(), std::size_t{2});
    dialog.Type(0, 1, "0.50");
    dialog.Click("SaveWorldFile");
    QCOMPARE(dialog.Messages.Messages.size(), std::size_t{2});
    QCOMPARE(ReadFileBytes(dialog.Dir.File("site.wld")),
             std::string("0.50,0 491000,5412000\r\n47141.016151377546,1650.6350946109694 "
                         "491040,5412025\r\n"));
    dialog.Click("Cancel");
    QCOMPARE(dialog.Dialog.result(), int(QDialog::Rejected));
  }

  // The dialog has the window's font, and every caption shows whole in
  // each family the window names, the table's heads with room to spare.
  void CaptionsShowWhole_data() {
    QTest::addColumn<QString>("family");
    for (const char* family : {"DejaVu Sans", "Noto Sans", "Liberation Sans"})
      QTest::newRow(family) << QString::fromLatin1(family);
  }
  void CaptionsShowWhole() {
    QFETCH(QString, family);
    TDialog dialog;
    QCOMPARE(dialog.Dialog.font().families(),
             QStringList({"DejaVu Sans", "Noto Sans", "Liberation Sans"}));
    QCOMPARE(dialog.Dialog.font().pointSize(), 8);
    QFont font = dialog.Dialog.font();
    font.setFamilies({family});
    dialog.Dialog.setFont(font);
    QVERIFY2(QFontInfo(font).family() == family,
             qPrintable(family + " is not installed (scripts/packages.sh installs it)"));
    dialog.Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog.Dialog));
    int checked = 0;
    for (QWidget* control : dialog.Dialog.findChildren<QWidget*>()) {
      const auto* label = qobject_cast<QLabel*>(control);
      // The fit's panel wraps what is longer than its line.
      if ((label == nullptr || label->wordWrap()) && !qobject_cast<QPushButton*>(control))
        continue;
      QVERIFY2(control->sizeHint().width() <= control->width(),
               qPrintable(control->objectName()));
      ++checked;
    }
    QCOMPARE(checked, 1 + 3 + 2);  // the system's label, the row buttons, OK and Abbrechen
    const QHeaderView& heads = *dialog.Table().horizontalHeader();
    constexpr int kMargin = 6;
    for (int column = 0; column < heads.count(); ++column) {
      const QString head = dialog.Table().horizontalHeaderItem(column)->text();
      QVERIFY2(heads.fontMetrics().horizontalAdvance(head) +
                       2 * heads.style()->pixelMetric(QStyle::PM_HeaderMargin) + kMargin <=
                   heads.sectionSize(column),
               qPrintable(head));
    }
  }

  // The window's entry opens the dialog over the window, filled from the
  // world file beside the drawing; its OK places the run by the points.
  void OpensFromTheWindow() {
    TempDir dir;
    dir.Write("site.wld", ReadFileBytes(VECTRAIL_TEST_DATA_DIR "/control/site_mm.wld"));
    const std::string drawing = dir.Write("site.dxf", "");
    QSettings settings(QString::fromStdString(dir.File("vectrail.ini")), QSettings::IniFormat);
    TForm1 window(nullptr, &settings);
    window.ChooseDrawing(QString::fromStdString(drawing));
    auto* const systems = window.findChild<QComboBox*>("ComboBox1");
    int rows = -1;
    bool overTheWindow = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      auto* const dialog =
          qobject_cast<TControlPointsDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      rows = dialog->findChild<QTableWidget*>("Table")->rowCount();
      overTheWindow = dialog->parentWidget() == &window;
      dialog->findChild<QComboBox*>("MapSystem")->setCurrentText("UTM zone 32");
      dialog->findChild<QPushButton*>("Ok")->click();
    });
    answerer.start(10);
    systems->setCurrentIndex(
        systems->findText(QString::fromUtf8("Local: place by control points\xE2\x80\xA6")));
    answerer.stop();
    QCOMPARE(rows, 2);
    QVERIFY(overTheWindow);
    QCOMPARE(systems->currentText(), QStringLiteral("Local: 2 points, UTM32"));
  }
};

}  // namespace vectrail

QTEST_MAIN(vectrail::TControlPointsDialogTest)
#include "control_points_dialog_test.moc"
