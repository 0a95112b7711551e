// The form's dialogs as Qt shows them, with German titles and buttons.
#pragma once

#include <QWidget>

#include "form/form_view.h"

namespace vectrail {

// Every dialog stands over the window that opens it.
class TQtDialogs : public TFormDialogs {
 public:
  // Only keeps `parent`: it may be built after the dialogs, before the
  // first one opens.
  explicit TQtDialogs(QWidget& parent) : parent_(parent) {}

  std::optional<std::string> OpenDrawing(const std::string& lastFile) override;
  std::optional<std::string> ChooseDirectory(const std::string& start) override;
  bool ShowMessage(TMessageKind kind, const std::string& text,
                   TMessageButtons buttons) override;
  std::optional<std::string> AskEpsgCode(const std::string& last) override;
  bool EditControlPoints(TControlPointsForm& form) override;

 private:
  QWidget& parent_;
};

}  // namespace vectrail
