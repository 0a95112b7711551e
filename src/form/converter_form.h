// The converter form: what the window does, without any toolkit. It keeps
// the state of the controls (the drawing, the output directory, the format,
// the options, the system and datum shift, the line work), applies the
// browse and Convert rules, remembers the choices, runs the conversion job
// and shows its statuses and questions. The Qt window and the Win32 window
// are thin views over it, so that the two cannot drift apart.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_job.h"
#include "form/control_points_form.h"
#include "form/form_view.h"

namespace vectrail {

// The line-work check boxes, CheckBox3 to CheckBox6.
enum class TLineWork { Curves, Blocks, Points, Heights, Texts };

class TConverterForm final : public TConversionHost {
 public:
  // `programPath` is the running program's file: the directory chooser
  // starts beside it while no drawing is chosen. `projFound`: whether PROJ
  // can be loaded, which the BETA2007 grid and EPSG codes of systems not
  // the program's own need. Every reference must outlive the form.
  TConverterForm(TFormView& view, TFormDialogs& dialogs, TFormSettings& settings,
                 std::string programPath, bool projFound = ProjFound());

  // Whether PROJ's library and functions can be loaded.
  static bool ProjFound();
  // The system's name for what was typed in the EPSG dialog: "27700",
  // "EPSG:27700" and " epsg: 27700 " are "EPSG:27700".
  static std::string EpsgName(std::string_view typed);

  // The entries of ComboBox1 (the system: Automatic, the common systems,
  // every UTM zone, the EPSG code chosen last, then "Other (EPSG code)…",
  // which asks for a code) and ComboBox2 (the datum shift), in order.
  const std::vector<TFormChoice>& SystemChoices() const { return systemChoices_; }
  const std::vector<TFormChoice>& DatumShiftChoices() const { return datumShiftChoices_; }
  // CheckBox3's tool tip, with the default tolerance.
  static std::string CurvesHint();
  // CheckBox8's tool tip.
  static std::string JoinHint();

  // Restores the remembered choices, fills the choice boxes and shows the
  // start state; where PROJ cannot be loaded the status says so. The window
  // then sets its check boxes from the getters below.
  void FormCreate();
  int SystemIndex() const { return systemIndex_; }
  int DatumShiftIndex() const { return datumShiftIndex_; }
  bool LineWork(TLineWork which) const;
  bool Join() const { return options_.Join; }
  TOutputFormat Format() const { return options_.Format; }
  // What Convert would run with now: the choices on the controls, the
  // system read from its name (an exception where it cannot be read).
  TConversionOptions OptionsForRun() const;

  // The controls' events. A handler's exception is shown in an error box,
  // and the form goes on.
  void Button1Click();                // "..." beside the input file
  void Button2Click();                // "..." beside the output directory
  void Button3Click();                // Convert; ignored while a conversion runs
  void Button4Click();                // Help
  void Button5Click();                // Exit; during a run, once it has stopped
  void RadioButton1Click();           // GPX
  void RadioButton2Click();           // OSM
  void RadioButton3Click();           // KML
  void RadioButton4Click();           // GeoJSON
  void CheckBox1Click(bool checked);  // name tag = layer name
  void CheckBox2Click(bool checked);  // invert sequence of vertices
  void CheckBox8Click(bool checked);  // OSM: join ways at shared nodes; remembered
  void LineWorkClick(TLineWork which, bool checked);
  void SystemChanged(int index);
  void DatumShiftChanged(int index);
  // The window's close box: true when it may close now. During a run, the
  // run is stopped at its next progress step, writing nothing, and the
  // window then closed, as by Exit.
  bool FormCloseQuery();

  // A drawing given on the command line or dropped on the window: taken as
  // if confirmed in the open dialog, with its folder as output directory.
  void ChooseDrawing(const std::string& path);
  // The one .dxf file among what a drag carries; nothing for anything else
  // (several files, another kind of file).
  static std::optional<std::string> DroppedDrawing(const std::vector<std::string>& paths);

  // TConversionHost: the job's statuses, questions and progress.
  void ShowStatus(std::string_view text) override;
  bool ReportGroupCodeError(std::string_view message) override;
  void ProcessPendingEvents() override;
  void ReportProgress(int percent) override;
  bool StopRequested() override { return stopRequested_; }

 private:
  class TRun;

  // Runs a handler; an exception that escapes it is shown in an error box.
  template <typename THandler>
  void Handle(THandler&& handler);
  // Enables each control by its rule; none that changes a run while one runs.
  void ApplyEnabling();
  void SelectFormat(std::size_t row);  // of OutputFormats()
  void TakeDrawing(const std::string& path);
  void ClearRunStatus();
  // ComboBox1's entries, with the EPSG code chosen last among them.
  void MakeSystemChoices();
  // The system at `index`: remembered, and the datum shift offered or not.
  void SelectSystem(int index);
  // Asks for an EPSG code and takes it, or keeps the system chosen before.
  void ChooseEpsgCode();
  // Why the EPSG code `name` cannot be chosen; empty where it can.
  std::string EpsgCodeRefusal(const std::string& name) const;
  void ShowSystemChoices();
  void ShowDatumShiftChoices();
  // The control-points dialog: OK places the drawing by its points in its
  // map system, Abbrechen keeps the system chosen before.
  void ChooseControlPoints();
  // The projected systems of ComboBox1, the dialog's map systems.
  std::vector<TFormChoice> MapSystemChoices() const;
  bool ControlPointsChosen() const;

  TFormView& view_;
  TFormDialogs& dialogs_;
  TFormSettings& settings_;
  std::string programPath_;
  bool projFound_;
  std::vector<TFormChoice> systemChoices_;
  std::vector<TFormChoice> datumShiftChoices_;
  std::unique_ptr<TControlPointsForm> controlForm_;  // kept from one opening to the next
  std::vector<TControlPoint> controlPoints_;         // taken by OK; none: not placed by them
  std::string controlSystem_;                        // their map system, by name
  std::string epsgName_;       // the EPSG code chosen last ("EPSG:27700"); empty: none
  std::string inputFileName_;  // the last drawing confirmed
  std::string outputDir_;      // the chooser's start, then the chosen directory
  std::string inputShown_;     // Edit1's text
  std::string outputShown_;    // Edit2's text
  TConversionOptions options_;
  int systemIndex_ = 0;
  int datumShiftIndex_ = 0;
  bool datumShiftApplies_ = true;
  bool converting_ = false;
  bool stopRequested_ = false;  // by Exit or the close box, during a run
  bool closeRequested_ = false;
  bool runStatusShown_ = false;  // the status is a run's, not the start's
  std::chrono::steady_clock::time_point statusShown_;
};

}  // namespace vectrail
