#include "ui/form1.h"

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
#include "ui/help_text.h"
#include "ui_form1.h"

namespace vectrail {

TForm1* Form1 = nullptr;

namespace {

// Progress shows at most this often, so that a short run does not flicker.
constexpr qint64 kProgressIntervalMs = 300;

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

TForm1::TForm1(TDialogs& dialogs, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), dialogs_(dialogs) {
  Form1 = this;
  ui_->setupUi(this);
  // The layout's place is where the window's frame begins.
  move(385, 184);
  // A label is as wide as its text, as the layout's were in the font they
  // were drawn with; the platform's sans-serif may run wider.
  for (QLabel* label : {ui_->Label1, ui_->Label2})
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
  const auto onClick = [this](QAbstractButton* button, void (TForm1::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { RunHandler(handler); });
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

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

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
}

void TForm1::ShowOsmOptions() {
  // Hidden, the check boxes keep their marks, and those still count.
  ui_->GroupBox2->setVisible(ui_->RadioButton2->isChecked());
}

void TForm1::RadioButton1Click() { ShowOsmOptions(); }
void TForm1::RadioButton2Click() { ShowOsmOptions(); }

void TForm1::ApplyConvertRule() {
  ui_->Button3->setEnabled(!ui_->Edit1->text().isEmpty() &&
                          !ui_->Edit2->text().isEmpty());
}

void TForm1::ChooseDrawing(const QString& path) {
  InputFileName = QFileInfo(path).absoluteFilePath();
  ui_->Edit1->setText(InputFileName);
  ApplyConvertRule();
}

void TForm1::Button1Click() {
  if (const std::optional<QString> chosen = dialogs_.OpenDrawing(InputFileName)) {
    ChooseDrawing(*chosen);
    return;
  }
  dialogs_.ShowMessage(TMessageKind::Warning, QStringLiteral("No input file selected"));
  ui_->Edit1->clear();
  ApplyConvertRule();
}

void TForm1::Button2Click() {
  OutputDir = DirectoryOf(InputFileName.isEmpty()
                              ? QCoreApplication::applicationFilePath()
                              : InputFileName);
  const QString start =
      QFileInfo(OutputDir).isDir() ? OutputDir : QDir::currentPath();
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
  sinceStatusPainted_.start();
  RunConversion(FileSystemName(InputFileName), FileSystemName(OutputDir), options, *this);
}

void TForm1::Button4Click() {
  dialogs_.ShowMessage(TMessageKind::Information, QString::fromStdString(HelpText()));
}

void TForm1::Button5Click() { QCoreApplication::quit(); }

void TForm1::ShowStatus(std::string_view text) { ui_->Panel1->setText(FromUtf8(text)); }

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
