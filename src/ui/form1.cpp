#include "ui/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QUrl>
#include <algorithm>
#include <exception>

#include "conversion/conversion_status.h"
#include "core/banner.h"
#include "core/paths.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/system_name.h"
#include "form/help_text.h"
#include "ui/qt_dialogs.h"
#include "ui_form1.h"

namespace vectrail {

namespace {

// Progress shows at most this often, so that a short run does not flicker.
constexpr qint64 kProgressIntervalMs = 300;

// The systems offered, by the command line's names: the common ones first,
// then every UTM zone.
constexpr std::string_view kAutoSystem = "auto";
struct TSystemChoice {
  const char* Caption;
  const char* Name;
};
constexpr TSystemChoice kSystemChoices[] = {
    {"Automatic", "auto"},           {"Gauss-Kr\u00fcger", "GK"}, {"UTM zone 32", "UTM32"},
    {"UTM zone 33", "UTM33"},        {"Swiss grid", "CH1903"},    {"WGS84 degrees", "WGSGeo"},
    {"Bessel degrees", "BesselGeo"},
};
constexpr int kLastUtmZone = 60;
const QString kSystemKey = QStringLiteral("conversion/system");
const QString kDatumShiftKey = QStringLiteral("conversion/datumShift");

// The line-work check boxes, each with the key it is remembered under; the
// curves take the default tolerance.
struct TLineWorkChoice {
  QCheckBox* Ui::TForm1::*CheckBox;
  const char* Key;
  bool TConversionOptions::*Option;
};
constexpr TLineWorkChoice kLineWorkChoices[] = {
    {&Ui::TForm1::CheckBox3, "conversion/curves", &TConversionOptions::Curves},
    {&Ui::TForm1::CheckBox4, "conversion/blocks", &TConversionOptions::Blocks},
    {&Ui::TForm1::CheckBox5, "conversion/points", &TConversionOptions::Points},
    {&Ui::TForm1::CheckBox6, "conversion/heights", &TConversionOptions::Heights},
};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FileSystemName(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString DirectoryOf(const QString& path) {
  return QFile::decodeName(ExtractFileDir(FileSystemName(path)).c_str());
}

// The one local .dxf file that a drag carries; empty for anything else.
QString DroppedDrawing(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  return QFileInfo(path).suffix().compare(QStringLiteral("dxf"), Qt::CaseInsensitive) == 0
             ? path
             : QString();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(nullptr, parent, nullptr) {}

TForm1::TForm1(TDialogs& dialogs, QWidget* parent, QSettings* settings)
    : TForm1(&dialogs, parent, settings) {}

// Qt's dialogs take the window as their parent: its QWidget is built by the
// time they are.
TForm1::TForm1(TDialogs* dialogs, QWidget* parent, QSettings* settings)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      qtDialogs_(dialogs == nullptr ? std::make_unique<TQtDialogs>(*this) : nullptr),
      dialogs_(dialogs == nullptr ? *qtDialogs_ : *dialogs),
      ownSettings_(settings ? nullptr
                            : std::make_unique<QSettings>(QStringLiteral("vectrail"),
                                                          QStringLiteral("vectrail"))),
      settings_(settings ? *settings : *ownSettings_) {
  ui_->setupUi(this);
  // The layout's place is where the window's frame begins.
  move(385, 184);
  // A label is as wide as its text, as the layout's were in the font they
  // were drawn with; the platform's sans-serif may run wider.
  for (QLabel* label : {ui_->Label1, ui_->Label2})
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
  const auto onClick = [this](QAbstractButton* button, void (TForm1::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { RunHandler(handler); });
  };
  onClick(ui_->Button1, &TForm1::Button1Click);
  onClick(ui_->Button2, &TForm1::Button2Click);
  onClick(ui_->Button3, &TForm1::Button3Click);
  onClick(ui_->Button4, &TForm1::Button4Click);
  onClick(ui_->Button5, &TForm1::Button5Click);
  onClick(ui_->RadioButton1, &TForm1::RadioButton1Click);
  onClick(ui_->RadioButton2, &TForm1::RadioButton2Click);
  RunHandler(&TForm1::FormCreate);
}

TForm1::~TForm1() = default;

void TForm1::RunHandler(void (TForm1::*handler)()) {
  try {
    (this->*handler)();
  } catch (const std::exception& error) {
    dialogs_.ShowMessage(TMessageKind::Error, QString::fromUtf8(error.what()));
  }
}

void TForm1::FormCreate() {
  setWindowTitle(FromUtf8(kProgramBanner));
  ui_->RadioButton1->setChecked(true);
  ShowOsmOptions();
  FillSystemChoices();
  RestoreLineWork();
}

void TForm1::RestoreLineWork() {
  ui_->CheckBox3->setToolTip(
      QStringLiteral("Also ellipses and curved polyline segments; as points within %1 m of "
                     "the curve")
          .arg(TConversionOptions{}.ToleranceMetres));
  for (const TLineWorkChoice& choice : kLineWorkChoices) {
    QCheckBox* const box = (*ui_).*choice.CheckBox;
    const QString key = QString::fromLatin1(choice.Key);
    box->setChecked(settings_.value(key, false).toBool());
    connect(box, &QCheckBox::toggled, this,
            [this, key](bool checked) { settings_.setValue(key, checked); });
  }
}

void TForm1::ApplyLineWork(TConversionOptions& options) const {
  for (const TLineWorkChoice& choice : kLineWorkChoices)
    options.*choice.Option = ((*ui_).*choice.CheckBox)->isChecked();
}

void TForm1::FillSystemChoices() {
  QComboBox* const systems = ui_->ComboBox1;
  for (const TSystemChoice& choice : kSystemChoices)
    systems->addItem(QString::fromUtf8(choice.Caption), QString::fromLatin1(choice.Name));
  for (int zone = 1; zone <= kLastUtmZone; ++zone)
    if (systems->findData(QStringLiteral("UTM%1").arg(zone)) < 0)
      systems->addItem(QStringLiteral("UTM zone %1").arg(zone),
                       QStringLiteral("UTM%1").arg(zone));
  QComboBox* const shifts = ui_->ComboBox2;
  for (const TDatumShift shift : {TDatumShift::Helmert, TDatumShift::Beta2007})
    shifts->addItem(shift == TDatumShift::Helmert ? QStringLiteral("Seven parameters")
                                                  : QStringLiteral("BETA2007 grid"),
                    FromUtf8(DatumShiftName(shift)));
  // What the last run chose; an unknown name leaves the first entry.
  const int system = systems->findData(settings_.value(kSystemKey).toString());
  systems->setCurrentIndex(std::max(system, 0));
  const int shift = shifts->findData(settings_.value(kDatumShiftKey).toString());
  shifts->setCurrentIndex(std::max(shift, 0));
  SystemChanged();
  connect(systems, &QComboBox::currentIndexChanged, this,
          [this] { RunHandler(&TForm1::SystemChanged); });
  connect(shifts, &QComboBox::currentIndexChanged, this,
          [this] { RunHandler(&TForm1::DatumShiftChanged); });
}

void TForm1::SystemChanged() {
  const QString name = ui_->ComboBox1->currentData().toString();
  settings_.setValue(kSystemKey, name);
  // The datum shift applies to the systems on Bessel 1841, and to those
  // that auto may find among them.
  const std::optional<TCoordinateSystem> system = ParseSystemName(name.toStdString());
  const bool onBessel = name == FromUtf8(kAutoSystem) ||
                        (system && WithDatumShift(*system, TDatumShift::Beta2007).has_value());
  ui_->ComboBox2->setEnabled(onBessel);
}

void TForm1::DatumShiftChanged() {
  settings_.setValue(kDatumShiftKey, ui_->ComboBox2->currentData().toString());
}

void TForm1::ApplySystemChoice(TConversionOptions& options) const {
  const std::string name = ui_->ComboBox1->currentData().toString().toStdString();
  const TDatumShift shift =
      ui_->ComboBox2->isEnabled()
          ? ParseDatumShiftName(ui_->ComboBox2->currentData().toString().toStdString())
                .value_or(TDatumShift::Helmert)
          : TDatumShift::Helmert;
  options.SystemFromDrawing = name == kAutoSystem;
  // auto keeps GK's value for its datum shift, as on the command line.
  const TCoordinateSystem named = options.SystemFromDrawing
                                      ? kGaussKruegerSystem
                                      : ParseSystemName(name).value_or(kGaussKruegerSystem);
  options.System = WithDatumShift(named, shift).value_or(named);
  options.SystemLabel = name;
}

void TForm1::ShowOsmOptions() {
  // Hidden, the check boxes keep their marks, and those still count.
  ui_->GroupBox2->setVisible(ui_->RadioButton2->isChecked());
}

void TForm1::RadioButton1Click() { ShowOsmOptions(); }
void TForm1::RadioButton2Click() { ShowOsmOptions(); }

void TForm1::ApplyConvertRule() {
  ui_->Button3->setEnabled(!ui_->Edit1->text().isEmpty() && !ui_->Edit2->text().isEmpty());
}

void TForm1::TakeDrawing(const QString& path) {
  InputFileName = QFileInfo(path).absoluteFilePath();
  ui_->Edit1->setText(InputFileName);
  ApplyConvertRule();
}

void TForm1::ChooseDrawing(const QString& path) {
  TakeDrawing(path);
  OutputDir = DirectoryOf(InputFileName);
  ui_->Edit2->setText(OutputDir);
  ApplyConvertRule();
}

void TForm1::Button1Click() {
  if (const std::optional<QString> chosen = dialogs_.OpenDrawing(InputFileName)) {
    TakeDrawing(*chosen);
    return;
  }
  dialogs_.ShowMessage(TMessageKind::Warning, QStringLiteral("No input file selected"));
  ui_->Edit1->clear();
  ApplyConvertRule();
}

void TForm1::Button2Click() {
  OutputDir = DirectoryOf(InputFileName.isEmpty() ? QCoreApplication::applicationFilePath()
                                                  : InputFileName);
  const QString start = QFileInfo(OutputDir).isDir() ? OutputDir : QDir::currentPath();
  if (const std::optional<QString> chosen = dialogs_.ChooseDirectory(start)) {
    OutputDir = *chosen;
    ui_->Edit2->setText(OutputDir);
  } else {
    ui_->Edit2->clear();
  }
  ApplyConvertRule();
}

void TForm1::Button3Click() {
  // A Convert handled while a run waits (for its first repaint or in a
  // message box) would replace the drawing that run is still reading.
  if (converting_) return;
  const QScopedValueRollback<bool> running(converting_, true);
  TConversionOptions options;
  options.Format = ui_->RadioButton1->isChecked() ? TOutputFormat::Gpx : TOutputFormat::Osm;
  options.NameTag = ui_->CheckBox1->isChecked();
  options.InvertVertices = ui_->CheckBox2->isChecked();
  ApplySystemChoice(options);
  ApplyLineWork(options);
  sinceStatusPainted_.start();
  RunConversion(FileSystemName(InputFileName), FileSystemName(OutputDir), options, *this);
}

void TForm1::Button4Click() {
  dialogs_.ShowMessage(TMessageKind::Information, QString::fromStdString(HelpText()));
}

void TForm1::Button5Click() { QCoreApplication::quit(); }

void TForm1::ShowStatus(std::string_view text) {
  const QString status = FromUtf8(text);
  ui_->Panel1->setText(status);
  // A refusal or a long list of kinds runs longer than the panel is wide:
  // its start stays in sight, the whole of it in the tool tip.
  const bool fits = ui_->Panel1->fontMetrics().horizontalAdvance(status) <=
                    ui_->Panel1->contentsRect().width();
  ui_->Panel1->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  ui_->Panel1->setToolTip(status);
}

bool TForm1::ReportGroupCodeError(std::string_view message) {
  return dialogs_.ShowMessage(TMessageKind::Error, FromUtf8(message),
                              TMessageButtons::OkCancel);
}

void TForm1::ProcessPendingEvents() {
  QCoreApplication::processEvents();
  // Painted now, also where the platform would wait for its next frame.
  ui_->Panel1->repaint();
}

void TForm1::ReportIoError(const TIoError& error) {
  dialogs_.ShowMessage(TMessageKind::Error, QString::fromUtf8(error.what()));
}

void TForm1::ReportProgress(int percent) {
  if (sinceStatusPainted_.elapsed() < kProgressIntervalMs) return;
  ui_->Panel1->setText(FromUtf8(kConvertingStatus) + QStringLiteral(" %1 %").arg(percent));
  // Only the panel: the window takes no input while it converts.
  ui_->Panel1->repaint();
  sinceStatusPainted_.restart();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedDrawing(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString drawing = DroppedDrawing(event->mimeData());
  if (drawing.isEmpty()) return;
  event->acceptProposedAction();
  ChooseDrawing(drawing);
}

}  // namespace vectrail
