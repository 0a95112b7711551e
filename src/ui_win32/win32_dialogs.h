// The form's dialogs with Windows' own: the file-open dialog, the folder
// chooser and message boxes, and the program's EPSG code dialog (form1.rc),
// owned by the converter window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "form/form_view.h"

namespace vectrail {

class TWin32Dialogs final : public TFormDialogs {
 public:
  // The owner is set once the window exists.
  void SetOwner(HWND owner) { owner_ = owner; }

  std::optional<std::string> OpenDrawing(const std::string& lastFile) override;
  std::optional<std::string> ChooseDirectory(const std::string& start) override;
  bool ShowMessage(TMessageKind kind, const std::string& text,
                   TMessageButtons buttons = TMessageButtons::Ok) override;
  std::optional<std::string> AskEpsgCode(const std::string& last) override;
  bool EditControlPoints(TControlPointsForm& form) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace vectrail
