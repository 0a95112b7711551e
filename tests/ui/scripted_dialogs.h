// Dialogs answered from a script, recording what the window asked.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ui/dialogs.h"

namespace vectrail::testing {

class TScriptedDialogs : public TDialogs {
 public:
  struct TMessage {
    TMessageKind Kind;
    QString Text;
    TMessageButtons Buttons;
  };

  // The answers, taken in turn. An open dialog or chooser without an answer
  // left is cancelled; a message box without one gets "OK".
  std::deque<std::optional<QString>> Files;
  std::deque<std::optional<QString>> Directories;
  std::deque<bool> MessageAnswers;
  // Done while each message box is up, as a user clicking around it would.
  std::function<void()> WhileMessageShown;
  // The next open dialog fails with this error instead of opening.
  std::optional<std::string> OpenDialogFailure;

  // What the window asked.
  QStringList OpenDialogStarts;
  QStringList ChooserStarts;
  std::vector<TMessage> Messages;

  std::optional<QString> OpenDrawing(const QString& lastFile) override {
    if (OpenDialogFailure) {
      const std::string reason = *OpenDialogFailure;
      OpenDialogFailure.reset();
      throw std::runtime_error(reason);
    }
    OpenDialogStarts.append(lastFile);
    return Take(Files, std::optional<QString>());
  }

  std::optional<QString> ChooseDirectory(const QString& start) override {
    ChooserStarts.append(start);
    return Take(Directories, std::optional<QString>());
  }

  bool ShowMessage(TMessageKind kind, const QString& text, TMessageButtons buttons) override {
    Messages.push_back({kind, text, buttons});
    if (WhileMessageShown) WhileMessageShown();
    return Take(MessageAnswers, true);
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
