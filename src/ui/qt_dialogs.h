// The window's dialogs as Qt shows them, with German titles and buttons.
#pragma once

#include <QWidget>

#include "ui/dialogs.h"

namespace vectrail {

// Every dialog stands over the window that opens it.
class TQtDialogs : public TDialogs {
 public:
  // Only keeps `parent`: it may be built after the dialogs, before the
  // first one opens.
  explicit TQtDialogs(QWidget& parent) : parent_(parent) {}

  std::optional<QString> OpenDrawing(const QString& lastFile) override;
  std::optional<QString> ChooseDirectory(const QString& start) override;
  bool ShowMessage(TMessageKind kind, const QString& text, TMessageButtons buttons) override;

 private:
  QWidget& parent_;
};

}  // namespace vectrail
