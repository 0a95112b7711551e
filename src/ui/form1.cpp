#include "ui/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <vector>

#include "conversion/output_formats.h"
#include "core/banner.h"
#include "ui/qt_dialogs.h"
#include "ui/window_font.h"
#include "ui_form1.h"

namespace vectrail {

namespace {

// The form's paths are the file system's names, its texts UTF-8.
QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The drawing among the local files that a drag carries; nothing for
// anything else, a URL that is no local file included.
std::optional<std::string> DroppedDrawing(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  std::vector<std::string> paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return std::nullopt;
    paths.push_back(ToPath(url.toLocalFile()));
  }
  return TConverterForm::DroppedDrawing(paths);
}

// The format radio buttons, each with its handler, in the rows' order of
// OutputFormats().
struct TFormatButton {
  QRadioButton* Ui::TForm1::*Button;
  void (TConverterForm::*Click)();
};
constexpr TFormatButton kFormatButtons[] = {
    {&Ui::TForm1::RadioButton1, &TConverterForm::RadioButton1Click},
    {&Ui::TForm1::RadioButton2, &TConverterForm::RadioButton2Click},
    {&Ui::TForm1::RadioButton3, &TConverterForm::RadioButton3Click},
    {&Ui::TForm1::RadioButton4, &TConverterForm::RadioButton4Click},
};

}  // namespace

TForm1::TForm1(QWidget* parent, QSettings* settings) : TForm1(nullptr, parent, settings) {}

TForm1::TForm1(TFormDialogs& dialogs, QWidget* parent, QSettings* settings)
    : TForm1(&dialogs, parent, settings) {}

// Qt's dialogs take the window as their parent: its QWidget is built by the
// time they are.
TForm1::TForm1(TFormDialogs* dialogs, QWidget* parent, QSettings* settings)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      qtDialogs_(dialogs == nullptr ? std::make_unique<TQtDialogs>(*this) : nullptr),
      dialogs_(dialogs == nullptr ? *qtDialogs_ : *dialogs),
      ownSettings_(settings ? nullptr
                            : std::make_unique<QSettings>(QStringLiteral("vectrail"),
                                                          QStringLiteral("vectrail"))),
      settings_(settings ? *settings : *ownSettings_),
      form_(*this, dialogs_, settings_, ToPath(QCoreApplication::applicationFilePath())) {
  ui_->setupUi(this);
  // The labels' 10 points (form1.ui) take the family from here.
  setFont(WindowFont(font()));
  // The layout's place is where the window's frame begins.
  move(385, 184);
  // A label is as wide as its text, as the layout's were in the font they
  // were drawn with; the platform's sans-serif may run wider.
  for (QLabel* label : {ui_->Label1, ui_->Label2})
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
  panelHeight_ = ui_->Panel1->height();
  bottomMargin_ = height() - ui_->GroupBox6->geometry().bottom() - 1;
  setWindowTitle(FromUtf8(kProgramBanner));
  ui_->CheckBox3->setToolTip(QString::fromStdString(TConverterForm::CurvesHint()));
  ui_->CheckBox8->setToolTip(QString::fromStdString(TConverterForm::JoinHint()));
  for (const TFormatButton& format : kFormatButtons) formats_.addButton((*ui_).*format.Button);
  form_.FormCreate();
  ShowForm();
  ConnectControls();
}

TForm1::~TForm1() = default;

// Before the controls are connected: what the form restored goes back to
// it from no control.
void TForm1::ShowForm() {
  for (std::size_t row = 0; row < std::size(kFormatButtons); ++row)
    ((*ui_).*kFormatButtons[row].Button)
        ->setChecked(OutputFormats()[row].Format == form_.Format());
  ui_->CheckBox3->setChecked(form_.LineWork(TLineWork::Curves));
  ui_->CheckBox4->setChecked(form_.LineWork(TLineWork::Blocks));
  ui_->CheckBox5->setChecked(form_.LineWork(TLineWork::Points));
  ui_->CheckBox6->setChecked(form_.LineWork(TLineWork::Heights));
  ui_->CheckBox7->setChecked(form_.LineWork(TLineWork::Texts));
  ui_->CheckBox8->setChecked(form_.Join());
}

void TForm1::ConnectControls() {
  TConverterForm* const form = &form_;
  const auto onClick = [this, form](QAbstractButton* button,
                                    void (TConverterForm::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [form, handler] { (form->*handler)(); });
  };
  onClick(ui_->Button1, &TConverterForm::Button1Click);
  onClick(ui_->Button2, &TConverterForm::Button2Click);
  onClick(ui_->Button3, &TConverterForm::Button3Click);
  onClick(ui_->Button4, &TConverterForm::Button4Click);
  onClick(ui_->Button5, &TConverterForm::Button5Click);
  for (const TFormatButton& format : kFormatButtons)
    onClick((*ui_).*format.Button, format.Click);
  // Every change of a mark, however made, so that the form never differs
  // from what the window shows.
  connect(ui_->CheckBox1, &QCheckBox::toggled, this,
          [form](bool checked) { form->CheckBox1Click(checked); });
  connect(ui_->CheckBox2, &QCheckBox::toggled, this,
          [form](bool checked) { form->CheckBox2Click(checked); });
  connect(ui_->CheckBox8, &QCheckBox::toggled, this,
          [form](bool checked) { form->CheckBox8Click(checked); });
  const std::pair<QCheckBox*, TLineWork> lineWork[] = {
      {ui_->CheckBox3, TLineWork::Curves}, {ui_->CheckBox4, TLineWork::Blocks},
      {ui_->CheckBox5, TLineWork::Points}, {ui_->CheckBox6, TLineWork::Heights},
      {ui_->CheckBox7, TLineWork::Texts},
  };
  for (const auto& [box, which] : lineWork)
    connect(box, &QCheckBox::toggled, this,
            [form, which = which](bool checked) { form->LineWorkClick(which, checked); });
  connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this,
          [form](int index) { form->SystemChanged(index); });
  connect(ui_->ComboBox2, &QComboBox::currentIndexChanged, this,
          [form](int index) { form->DatumShiftChanged(index); });
}

void TForm1::ChooseDrawing(const QString& path) { form_.ChooseDrawing(ToPath(path)); }

void TForm1::ShowInputFile(const std::string& path) { ui_->Edit1->setText(FromPath(path)); }

void TForm1::ShowOutputDir(const std::string& path) { ui_->Edit2->setText(FromPath(path)); }

void TForm1::Enable(QWidget* control, bool enabled) {
  QWidget* const focus = QApplication::focusWidget();
  if (!enabled && focus != nullptr && (focus == control || control->isAncestorOf(focus)))
    lentFocus_ = focus;
  control->setEnabled(enabled);
  if (enabled && lentFocus_ != nullptr &&
      (lentFocus_ == control || control->isAncestorOf(lentFocus_))) {
    lentFocus_->setFocus();
    lentFocus_ = nullptr;
  }
}

void TForm1::EnableConvert(bool enabled) { Enable(ui_->Button3, enabled); }

void TForm1::ShowOsmOptions(bool visible) { ui_->GroupBox2->setVisible(visible); }

// The box with its check box, its title greyed too.
void TForm1::EnableOsmWays(bool enabled) { Enable(ui_->GroupBox6, enabled); }

void TForm1::EnableDatumShift(bool enabled) { Enable(ui_->ComboBox2, enabled); }

void TForm1::EnableHeights(bool enabled) { Enable(ui_->CheckBox6, enabled); }

void TForm1::EnableChoices(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           ui_->Button1, ui_->Button2, ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3,
           ui_->RadioButton4, ui_->CheckBox1, ui_->CheckBox2, ui_->CheckBox3, ui_->CheckBox4,
           ui_->CheckBox5, ui_->CheckBox7, ui_->ComboBox1})
    Enable(control, enabled);
}

void TForm1::ShowChoices(TChoiceBox which, const std::vector<TFormChoice>& choices,
                         int selected) {
  QComboBox& box = which == TChoiceBox::System ? *ui_->ComboBox1 : *ui_->ComboBox2;
  const QSignalBlocker quiet(box);
  box.clear();
  for (const TFormChoice& choice : choices)
    box.addItem(FromUtf8(choice.Caption), FromUtf8(choice.Name));
  box.setCurrentIndex(selected);
}

void TForm1::ShowStatus(const std::string& text) {
  QLabel& panel = *ui_->Panel1;
  const QString status = FromUtf8(text);
  panel.setText(status);
  // A status of one line is centred; a refusal or a long list of kinds
  // wraps, from the left, and the panel grows to show it whole, the window
  // with it where the room below runs out.
  const bool fits =
      panel.fontMetrics().horizontalAdvance(status) <= panel.contentsRect().width();
  panel.setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  panel.resize(panel.width(), std::max(panelHeight_, panel.heightForWidth(panel.width())));
  const int bottom = panel.geometry().bottom() + 1 + bottomMargin_;
  if (bottom > height()) resize(width(), bottom);
  // Painted now: the window takes input only at a conversion's progress
  // steps, and the platform may wait for its next frame.
  panel.repaint();
}

void TForm1::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void TForm1::Close() { QCoreApplication::quit(); }

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedDrawing(event->mimeData())) event->acceptProposedAction();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (form_.FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<std::string> drawing = DroppedDrawing(event->mimeData());
  if (!drawing) return;
  event->acceptProposedAction();
  form_.ChooseDrawing(*drawing);
}

}  // namespace vectrail
