// The dialogs the window opens, behind an interface of its own: the program
// shows Qt's dialogs, tests answer them from a script.
#pragma once

#include <optional>

#include <QString>

namespace vectrail {

enum class TMessageKind { Warning, Error, Information };

// The buttons of a message box: "OK" alone, or "OK" and "Abbrechen".
enum class TMessageButtons { Ok, OkCancel };

class TDialogs {
 public:
  virtual ~TDialogs() = default;

  // The file-open dialog for one DXF drawing, opened at `lastFile` (empty:
  // wherever it opens first). The chosen file's full path, which need not
  // exist; nothing when cancelled.
  virtual std::optional<QString> OpenDrawing(const QString& lastFile) = 0;

  // The directory chooser, opened at `start`. The chosen directory's full
  // path; nothing when cancelled.
  virtual std::optional<QString> ChooseDirectory(const QString& start) = 0;

  // A modal message box with the kind's title and icon. True when "OK" was
  // pressed (or the box closed without "Abbrechen" on offer).
  virtual bool ShowMessage(TMessageKind kind, const QString& text,
                           TMessageButtons buttons = TMessageButtons::Ok) = 0;
};

}  // namespace vectrail
