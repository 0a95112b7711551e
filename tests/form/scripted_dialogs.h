// Dialogs answered from a script, recording what the form asked.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "form/control_points_form.h"
#include "form/form_view.h"

namespace vectrail::testing {

class TScriptedDialogs : public TFormDialogs {
 public:
  struct TMessage {
    TMessageKind Kind;
    std::string Text;
    TMessageButtons Buttons;
  };

  // The answers, taken in turn. An open dialog, chooser or EPSG dialog
  // without an answer left is cancelled; a message box without one gets "OK".
  std::deque<std::optional<std::string>> Files;
  std::deque<std::optional<std::string>> Directories;
  std::deque<bool> MessageAnswers;
  std::deque<std::optional<std::string>> EpsgCodes;
  // The control-points dialog: each edits the form as a user would and
  // answers OK (true) or Abbrechen; without one left it is cancelled. OK on
  // a table the form refuses shows the refusal and, here, cancels.
  std::deque<std::function<bool(TControlPointsForm&)>> ControlPointEdits;
  // Done while each message box is up, as a user clicking around it would.
  std::function<void()> WhileMessageShown;
  // The next open dialog fails with this error instead of opening.
  std::optional<std::string> OpenDialogFailure;

  // What the form asked.
  std::vector<std::string> OpenDialogStarts;
  std::vector<std::string> ChooserStarts;
  std::vector<std::string> EpsgDialogStarts;
  // The rows and the map system each control-points dialog opened with.
  std::vector<std::vector<TControlRow>> ControlRowsShown;
  std::vector<std::string> ControlSystemsShown;
  std::vector<TMessage> Messages;

  std::optional<std::string> OpenDrawing(const std::string& lastFile) override {
    if (OpenDialogFailure) {
      const std::string reason = *OpenDialogFailure;
      OpenDialogFailure.reset();
      throw std::runtime_error(reason);
    }
    OpenDialogStarts.push_back(lastFile);
    return Take(Files, std::optional<std::string>());
  }

  std::optional<std::string> ChooseDirectory(const std::string& start) override {
    ChooserStarts.push_back(start);
    return Take(Directories, std::optional<std::string>());
  }

  std::optional<std::string> AskEpsgCode(const std::string& last) override {
    EpsgDialogStarts.push_back(last);
    return Take(EpsgCodes, std::optional<std::string>());
  }

  bool EditControlPoints(TControlPointsForm& form) override {
    ControlRowsShown.push_back(form.Rows());
    ControlSystemsShown.push_back(form.MapSystem().Name);
    if (ControlPointEdits.empty()) return false;
    const auto edit = ControlPointEdits.front();
    ControlPointEdits.pop_front();
    if (!edit(form)) return false;
    if (const std::string refusal = form.Refusal(); !refusal.empty()) {
      ShowMessage(TMessageKind::Error, refusal, TMessageButtons::Ok);
      return false;
    }
    return true;
  }

  bool ShowMessage(TMessageKind kind, const std::string& text,
                   TMessageButtons buttons) override {
    Messages.push_back({kind, text, buttons});
    if (WhileMessageShown) WhileMessageShown();
    return Take(MessageAnswers, true);
  }

  // "warning: No input file selected"; "OK/Abbrechen" marks a second button.
  std::vector<std::string> Described() const {
    std::vector<std::string> described;
    for (const TMessage& message : Messages) {
      const char* kind = message.Kind == TMessageKind::Warning ? "warning"
                         : message.Kind == TMessageKind::Error ? "error"
                                                               : "information";
      described.push_back(
          std::string(kind) +
          (message.Buttons == TMessageButtons::OkCancel ? " OK/Abbrechen: " : ": ") +
          message.Text);
    }
    return described;
  }

 private:
  template <typename T>
  static T Take(std::deque<T>& answers, T otherwise) {
    if (answers.empty()) return otherwise;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace vectrail::testing
