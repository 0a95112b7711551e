// What the converter form needs of the window that shows it: its controls,
// its dialogs and the place where the user's choices are remembered. Each
// toolkit's window implements these three; everything the form decides
// lives in TConverterForm, once for every window. Texts and paths are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vectrail {

class TControlPointsForm;

enum class TMessageKind { Warning, Error, Information };

// The buttons of a message box: "OK" alone, or "OK" and "Abbrechen".
enum class TMessageButtons { Ok, OkCancel };

// An entry of a choice box: what it shows and the command line's name for
// it (empty for an entry that asks for the name).
struct TFormChoice {
  std::string Caption;
  std::string Name;
  bool NeedsProj = false;  // taken only where PROJ can be loaded

  bool operator==(const TFormChoice&) const = default;
};

// The two choice boxes: the system (ComboBox1) and the datum shift (ComboBox2).
enum class TChoiceBox { System, DatumShift };

// The controls the form changes. The window forwards its controls' events
// to the form; the form never reads a control back.
class TFormView {
 public:
  virtual ~TFormView() = default;

  virtual void ShowInputFile(const std::string& path) = 0;  // Edit1
  virtual void ShowOutputDir(const std::string& path) = 0;  // Edit2
  virtual void EnableConvert(bool enabled) = 0;             // Button3
  virtual void ShowOsmOptions(bool visible) = 0;            // GroupBox2
  virtual void EnableOsmWays(bool enabled) = 0;             // GroupBox6 with CheckBox8
  virtual void EnableDatumShift(bool enabled) = 0;          // ComboBox2
  virtual void EnableHeights(bool enabled) = 0;             // CheckBox6
  // The controls that change a run or what is remembered and have no rule
  // of their own: Button1, Button2, RadioButton1 to RadioButton4,
  // CheckBox1 to CheckBox5 and CheckBox7, and ComboBox1. Off while a
  // conversion runs.
  virtual void EnableChoices(bool enabled) = 0;
  // Fills the box with `choices` and selects the entry at `selected`,
  // without telling the form of either.
  virtual void ShowChoices(TChoiceBox box, const std::vector<TFormChoice>& choices,
                           int selected) = 0;
  // Panel1, painted before this returns: the window takes input only at a
  // conversion's progress steps, so a status must not wait for the next
  // turn of the event loop. The panel shows the whole text, in as many
  // lines as it takes, and grows (and the window with it) where it must.
  virtual void ShowStatus(const std::string& text) = 0;
  // Handles the window's pending events once: before a conversion starts,
  // so that what was changed shows; at its progress steps, so that Exit is
  // heard; and at its end, so that clicks on the controls it disabled are
  // dropped rather than acted on once they are enabled again.
  virtual void ProcessPendingEvents() = 0;
  // Exit: closes the window and ends the program.
  virtual void Close() = 0;
};

class TFormDialogs {
 public:
  virtual ~TFormDialogs() = default;

  // The file-open dialog for one DXF drawing, opened at `lastFile` (empty:
  // wherever it opens first). The chosen file's full path, which need not
  // exist; nothing when cancelled.
  virtual std::optional<std::string> OpenDrawing(const std::string& lastFile) = 0;

  // The directory chooser, opened at `start`. The chosen directory's full
  // path; nothing when cancelled.
  virtual std::optional<std::string> ChooseDirectory(const std::string& start) = 0;

  // A modal message box with the kind's title ("Warnung", "Fehler",
  // "Informationen") and icon. True when "OK" was pressed (or the box closed
  // without "Abbrechen" on offer).
  virtual bool ShowMessage(TMessageKind kind, const std::string& text,
                           TMessageButtons buttons = TMessageButtons::Ok) = 0;

  // A modal dialog that asks for an EPSG code, titled kEpsgDialogTitle,
  // with kEpsgDialogPrompt above its field, which holds `last`; its
  // buttons "OK" and "Abbrechen". What was typed; nothing when cancelled.
  virtual std::optional<std::string> AskEpsgCode(const std::string& last) = 0;

  // The modal control-points dialog over `form` (control_points_form.h),
  // which it shows and tells every edit; its buttons "OK" and "Abbrechen".
  // True when OK closed it, which it does only where form.Refusal() is
  // empty, showing the refusal in a box otherwise.
  virtual bool EditControlPoints(TControlPointsForm& form) = 0;
};

inline constexpr std::string_view kEpsgDialogTitle = "EPSG code";
inline constexpr std::string_view kEpsgDialogPrompt =
    "The EPSG code of the drawing's coordinate system (27700 or EPSG:27700):";

// The user's choices between runs of the program, by key.
class TFormSettings {
 public:
  virtual ~TFormSettings() = default;

  // Nothing for a key never set.
  virtual std::optional<std::string> Value(std::string_view key) const = 0;
  virtual void SetValue(std::string_view key, std::string_view value) = 0;
};

}  // namespace vectrail
