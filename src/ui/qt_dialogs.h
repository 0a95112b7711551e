// The window's dialogs as Qt shows them, with German titles and buttons.
#pragma once

#include "ui/dialogs.h"

namespace vectrail {

// Every dialog stands over the window, Form1.
class TQtDialogs : public TDialogs {
 public:
  std::optional<QString> OpenDrawing(const QString& lastFile) override;
  std::optional<QString> ChooseDirectory(const QString& start) override;
  bool ShowMessage(TMessageKind kind, const QString& text,
                   TMessageButtons buttons) override;
};

}  // namespace vectrail
