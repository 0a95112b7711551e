// The converter window: input drawing, output directory, format and
// options, the coordinate system and datum shift, the line work converted
// besides the line entities, Convert, Help and Exit. A thin view over the
// converter form, which decides everything; the window shows what the form
// says and does what only Qt can do.
#pragma once

#include <QButtonGroup>
#include <QSettings>
#include <QString>
#include <QWidget>
#include <memory>

#include "form/converter_form.h"
#include "form/form_view.h"
#include "ui/qt_settings.h"

namespace Ui {
class TForm1;  // the controls, built from form1.ui
}

namespace vectrail {

class TForm1 : public QWidget, public TFormView {
  Q_OBJECT

 public:
  // Builds the window from its layout, with Qt's dialogs over it and the
  // choices remembered in `settings`, the user's when none is given.
  explicit TForm1(QWidget* parent = nullptr, QSettings* settings = nullptr);
  // Builds the window from its layout; every dialog goes through `dialogs`,
  // which must outlive the window. The coordinate system, the datum shift
  // and the line work chosen are remembered in `settings` (the user's when
  // none is given), which must outlive the window too.
  explicit TForm1(TFormDialogs& dialogs, QWidget* parent = nullptr,
                  QSettings* settings = nullptr);
  ~TForm1() override;

  // Takes `path` as the input drawing, as if it had been confirmed in the
  // open dialog, and its folder as the output directory, as the command line
  // does: the drawing named on the command line.
  void ChooseDrawing(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The close box: during a run, the run stops and the window closes after.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Qt's dialogs where `dialogs` is null.
  TForm1(TFormDialogs* dialogs, QWidget* parent, QSettings* settings);

  // The format and check boxes as the form starts them, then every
  // control's signal to the form's handler.
  void ShowForm();
  void ConnectControls();
  // Off, a control that has the focus, or holds the control that has it,
  // remembers it (Qt hands it on); on again, it gets it back.
  void Enable(QWidget* control, bool enabled);

  // TFormView
  void ShowInputFile(const std::string& path) override;
  void ShowOutputDir(const std::string& path) override;
  void EnableConvert(bool enabled) override;
  void ShowOsmOptions(bool visible) override;
  void EnableOsmWays(bool enabled) override;
  void EnableDatumShift(bool enabled) override;
  void EnableHeights(bool enabled) override;
  void EnableChoices(bool enabled) override;
  void ShowChoices(TChoiceBox box, const std::vector<TFormChoice>& choices,
                   int selected) override;
  void ShowStatus(const std::string& text) override;
  void ProcessPendingEvents() override;
  void Close() override;

  std::unique_ptr<Ui::TForm1> ui_;
  // The four formats' radio buttons, in two group boxes: one choice.
  QButtonGroup formats_;
  // Panel1's height and the window's margin below its lowest control, as
  // the layout has them: a status panel of more lines grows from there.
  int panelHeight_ = 0;
  int bottomMargin_ = 0;
  QWidget* lentFocus_ = nullptr;  // the control that had the focus when it was disabled
  std::unique_ptr<TFormDialogs> qtDialogs_;  // none where the caller's are used
  TFormDialogs& dialogs_;
  std::unique_ptr<QSettings> ownSettings_;  // the user's, when none is given
  TQtSettings settings_;
  TConverterForm form_;
};

}  // namespace vectrail
