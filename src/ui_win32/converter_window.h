// The converter window on Windows: the dialog of form1.rc as a thin view
// over the converter form. It forwards each control's events to the form
// and shows what the form decides.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "form/converter_form.h"
#include "form/form_view.h"
#include "ui_win32/monitor_dpi.h"
#include "ui_win32/registry_settings.h"
#include "ui_win32/win32_dialogs.h"

namespace vectrail {

class TConverterWindow final : public TFormView {
 public:
  // Creates the window hidden, with the remembered choices restored.
  TConverterWindow(HINSTANCE instance, std::string programPath);
  ~TConverterWindow() override;
  TConverterWindow(const TConverterWindow&) = delete;
  TConverterWindow& operator=(const TConverterWindow&) = delete;

  // A drawing given on the command line.
  void ChooseDrawing(const std::string& path);
  void Show(int how);
  // The message loop, until the window is closed; the program's exit code.
  int Run();

  // TFormView
  void ShowInputFile(const std::string& path) override;
  void ShowOutputDir(const std::string& path) override;
  void EnableConvert(bool enabled) override;
  void ShowOsmOptions(bool visible) override;
  void EnableOsmWays(bool enabled) override;
  void EnableDatumShift(bool enabled) override;
  void EnableHeights(bool enabled) override;
  void EnableChoices(bool enabled) override;
  void ShowChoices(TChoiceBox box, const std::vector<TFormChoice>& choices,
                   int selected) override;
  void ShowStatus(const std::string& text) override;
  void ProcessPendingEvents() override;
  void Close() override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // A message for the form; true when handled.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void SetUpControls();
  // Label1 and Label2 in their larger font at the window's dpi, each as
  // wide as its text where that is wider.
  void FitLabels();
  // The window moved to a monitor of another dpi: every control in
  // proportion, the fonts at their sizes there, the window where Windows
  // suggests.
  void DpiChanged(UINT dpi, const RECT& suggested);
  // The dialog's font, at the window's dpi.
  HFONT Font() const;
  void ShowMarks();
  void Command(int id, int code);
  void ChoiceChanged(int id, int code);
  void DropFiles(HDROP drop);
  // Panel1 as tall as its text takes, the window taller where it must.
  void FitPanel();
  void DrawPanel(const DRAWITEMSTRUCT& item) const;
  // Off, a control that has the focus lends it to Help first: a dialog
  // whose focus is on a disabled control takes no keys. On again, it gets
  // it back.
  void Enable(int id, bool enabled);
  void AddToolTip(int id, const std::wstring& text);
  HWND Item(int id) const { return GetDlgItem(window_, id); }
  bool Checked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND toolTip_ = nullptr;
  HFONT labelFont_ = nullptr;
  HFONT dialogFont_ = nullptr;  // after a change of dpi; before, the dialog's own
  UINT dpi_ = kDefaultDpi;      // the window's, that its controls are laid out for
  HWND lentFocus_ = nullptr;    // the control that had the focus when it was disabled
  // Panel1's height and the client area's margin below the lowest
  // control, as form1.rc has them, in pixels at the window's dpi.
  int panelHeight_ = 0;
  int bottomMargin_ = 0;
  TWin32Dialogs dialogs_;
  TRegistrySettings settings_;
  TConverterForm form_;
};

}  // namespace vectrail
