// The converter window: input drawing, output directory, format and
// options, the coordinate system and datum shift, the line work converted
// besides the line entities, Convert, Help and Exit. It is the conversion job's host: the job
// writes the status panel and asks about malformed group codes through it.
#pragma once

#include <QElapsedTimer>
#include <QSettings>
#include <QString>
#include <QWidget>
#include <memory>

#include "conversion/conversion_job.h"
#include "ui/dialogs.h"

namespace Ui {
class TForm1;  // the controls, built from form1.ui
}

namespace vectrail {

class TForm1 : public QWidget, public TConversionHost {
  Q_OBJECT

 public:
  // Builds the window from its layout, with Qt's dialogs over it and the
  // user's settings.
  explicit TForm1(QWidget* parent = nullptr);
  // Builds the window from its layout; every dialog goes through `dialogs`,
  // which must outlive the window. The coordinate system, the datum shift
  // and the line work chosen are remembered in `settings` (the user's when
  // none is given), which must outlive the window too.
  explicit TForm1(TDialogs& dialogs, QWidget* parent = nullptr, QSettings* settings = nullptr);
  ~TForm1() override;

  // Takes `path` as the input drawing, as if it had been confirmed in the
  // open dialog, and its folder as the output directory, as the command line
  // does: the drawing named on the command line or dropped here.
  void ChooseDrawing(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void FormCreate();
  void RadioButton2Click();
  void RadioButton1Click();

  // Qt's dialogs where `dialogs` is null.
  TForm1(TDialogs* dialogs, QWidget* parent, QSettings* settings);

  // Runs a handler; an exception that escapes it is shown in an error box,
  // and the window goes on.
  void RunHandler(void (TForm1::*handler)());
  void ApplyConvertRule();
  void ShowOsmOptions();
  void TakeDrawing(const QString& path);
  // The choice of system and datum shift: filled, restored, remembered.
  void FillSystemChoices();
  void SystemChanged();
  void DatumShiftChanged();
  void ApplySystemChoice(TConversionOptions& options) const;
  // The line-work check boxes: restored, and remembered when clicked.
  void RestoreLineWork();
  void ApplyLineWork(TConversionOptions& options) const;

  // TConversionHost
  void ShowStatus(std::string_view text) override;
  bool ReportGroupCodeError(std::string_view message) override;
  void ProcessPendingEvents() override;
  void ReportIoError(const TIoError& error) override;
  void ReportProgress(int percent) override;

  std::unique_ptr<Ui::TForm1> ui_;
  std::unique_ptr<TDialogs> qtDialogs_;  // none where the caller's are used
  TDialogs& dialogs_;
  std::unique_ptr<QSettings> ownSettings_;  // the user's, when none is given
  QSettings& settings_;

  QString InputFileName;  // the last drawing confirmed
  QString OutputDir;      // the chooser's start, then the chosen directory
  bool converting_ = false;
  QElapsedTimer sinceStatusPainted_;
};

}  // namespace vectrail
