#include "ui_win32/converter_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/banner.h"
#include "core/wide_text_windows.h"
#include "ui_win32/resource.h"

namespace vectrail {

namespace {

// The form's place on the screen, where the window's frame begins.
constexpr int kLeft = 385;
constexpr int kTop = 184;
// Label1 and Label2 are one size larger than the form's 8 pt.
constexpr int kLabelPoints = 10;
// Long statuses wrap in their tool tip instead of running off the screen.
constexpr int kToolTipWidth = 600;
// Entries the open system list shows, as the Qt one. With the common
// controls 6 the list's height in the dialog counts for nothing: it shows
// 30 unless told otherwise.
constexpr int kSystemListEntries = 15;

struct TLineWorkBox {
  int Id;
  TLineWork Which;
};
constexpr TLineWorkBox kLineWorkBoxes[] = {
    {IDC_CHECKBOX3, TLineWork::Curves},
    {IDC_CHECKBOX4, TLineWork::Blocks},
    {IDC_CHECKBOX5, TLineWork::Points},
    {IDC_CHECKBOX6, TLineWork::Heights},
};

std::wstring WindowText(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

int TextWidth(HDC context, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

TConverterWindow::TConverterWindow(HINSTANCE instance, std::string programPath)
    : instance_(instance), form_(*this, dialogs_, settings_, std::move(programPath)) {
  window_ = CreateDialogParamW(instance_, MAKEINTRESOURCEW(IDD_FORM1), nullptr, DialogProc,
                               reinterpret_cast<LPARAM>(this));
  if (window_ == nullptr) throw std::runtime_error("The window cannot be created");
  dialogs_.SetOwner(window_);
  SetUpControls();
  form_.FormCreate();
  FillChoices();
}

TConverterWindow::~TConverterWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (labelFont_ != nullptr) DeleteObject(labelFont_);
}

void TConverterWindow::SetUpControls() {
  SetWindowTextW(window_, WideFromUtf8(kProgramBanner).c_str());
  for (const auto& [which, size] :
       {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
    const int pixels = GetSystemMetrics(size);
    const HANDLE icon = LoadImageW(instance_, MAKEINTRESOURCEW(IDI_VECTRAIL), IMAGE_ICON,
                                   pixels, pixels, LR_DEFAULTCOLOR);
    SendMessageW(window_, WM_SETICON, static_cast<WPARAM>(which),
                 reinterpret_cast<LPARAM>(icon));
  }
  SetWindowPos(window_, nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  // The labels' font: the dialog's, larger. A label grows to its text, as
  // the Qt window's do where the font runs wider than the layout's.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)), sizeof font,
             &font);
  const HDC screen = GetDC(window_);
  font.lfHeight = -MulDiv(kLabelPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
  labelFont_ = CreateFontIndirectW(&font);
  const HGDIOBJ previous = SelectObject(screen, labelFont_);
  for (const int id : {IDC_LABEL1, IDC_LABEL2}) {
    const HWND label = Item(id);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont_), FALSE);
    RECT box{};
    GetWindowRect(label, &box);
    const int width = TextWidth(screen, WindowText(label));
    if (width > box.right - box.left)
      SetWindowPos(label, nullptr, 0, 0, width, box.bottom - box.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SelectObject(screen, previous);
  ReleaseDC(window_, screen);

  toolTip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
  AddToolTip(IDC_PANEL1, L"");
  AddToolTip(IDC_CHECKBOX3, WideFromUtf8(TConverterForm::CurvesHint()));
  DragAcceptFiles(window_, TRUE);
}

void TConverterWindow::AddToolTip(int id, const std::wstring& text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(Item(id));
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TConverterWindow::FillChoices() {
  const std::pair<int, const std::vector<TFormChoice>*> boxes[] = {
      {IDC_COMBOBOX1, &TConverterForm::SystemChoices()},
      {IDC_COMBOBOX2, &TConverterForm::DatumShiftChoices()},
  };
  for (const auto& [id, choices] : boxes)
    for (const TFormChoice& choice : *choices)
      SendDlgItemMessageW(window_, id, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(WideFromUtf8(choice.Caption).c_str()));
  SendDlgItemMessageW(window_, IDC_COMBOBOX1, CB_SETMINVISIBLE, kSystemListEntries, 0);
  SendDlgItemMessageW(window_, IDC_COMBOBOX1, CB_SETCURSEL,
                      static_cast<WPARAM>(form_.SystemIndex()), 0);
  SendDlgItemMessageW(window_, IDC_COMBOBOX2, CB_SETCURSEL,
                      static_cast<WPARAM>(form_.DatumShiftIndex()), 0);
  CheckRadioButton(window_, IDC_RADIOBUTTON1, IDC_RADIOBUTTON2,
                   form_.Format() == TOutputFormat::Gpx ? IDC_RADIOBUTTON1 : IDC_RADIOBUTTON2);
  for (const TLineWorkBox& box : kLineWorkBoxes)
    CheckDlgButton(window_, box.Id, form_.LineWork(box.Which) ? BST_CHECKED : BST_UNCHECKED);
}

void TConverterWindow::ChooseDrawing(const std::string& path) { form_.ChooseDrawing(path); }

void TConverterWindow::Show(int how) {
  ShowWindow(window_, how);
  UpdateWindow(window_);
}

int TConverterWindow::Run() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window_ != nullptr && IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

INT_PTR CALLBACK TConverterWindow::DialogProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
    return TRUE;
  }
  auto* const self =
      reinterpret_cast<TConverterWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ != window) return FALSE;
  // No exception may unwind through Windows' own frames: it ends here, in
  // an error box, and the window goes on.
  try {
    return self->Handle(message, wParam, lParam) ? TRUE : FALSE;
  } catch (const std::exception& error) {
    self->dialogs_.ShowMessage(TMessageKind::Error, error.what());
  } catch (...) {
    self->dialogs_.ShowMessage(TMessageKind::Error, "Unknown error");
  }
  return TRUE;
}

bool TConverterWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam), HIWORD(wParam)); return true;
    case WM_DRAWITEM:
      if (wParam != IDC_PANEL1) return false;
      DrawPanel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return true;
    case WM_DROPFILES: DropFiles(reinterpret_cast<HDROP>(wParam)); return true;
    case WM_CLOSE: Close(); return true;
    default: return false;
  }
}

void TConverterWindow::Command(int id, int code) {
  if (code == CBN_SELCHANGE) {
    const int index = static_cast<int>(SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0));
    if (id == IDC_COMBOBOX1) form_.SystemChanged(index);
    if (id == IDC_COMBOBOX2) form_.DatumShiftChanged(index);
    return;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_BUTTON1: form_.Button1Click(); return;
    case IDC_BUTTON2: form_.Button2Click(); return;
    case IDC_BUTTON3: form_.Button3Click(); return;
    case IDC_BUTTON4: form_.Button4Click(); return;
    case IDC_BUTTON5: form_.Button5Click(); return;
    case IDC_RADIOBUTTON1: form_.RadioButton1Click(); return;
    case IDC_RADIOBUTTON2: form_.RadioButton2Click(); return;
    case IDC_CHECKBOX1: form_.CheckBox1Click(Checked(id)); return;
    case IDC_CHECKBOX2: form_.CheckBox2Click(Checked(id)); return;
    default: break;
  }
  for (const TLineWorkBox& box : kLineWorkBoxes)
    if (box.Id == id) form_.LineWorkClick(box.Which, Checked(id));
  // Enter and Escape (IDOK, IDCANCEL) do nothing, as in the Qt window.
}

void TConverterWindow::DropFiles(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(Utf8FromWide(path));
  }
  DragFinish(drop);
  if (const std::optional<std::string> drawing = TConverterForm::DroppedDrawing(paths))
    form_.ChooseDrawing(*drawing);
}

void TConverterWindow::DrawPanel(const DRAWITEMSTRUCT& item) const {
  RECT box = item.rcItem;
  FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, &box, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  InflateRect(&box, -1, 0);
  const std::wstring text = WindowText(item.hwndItem);
  const HGDIOBJ previous =
      SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  // A refusal or a long list of kinds runs longer than the panel is wide:
  // its start stays in sight, the whole of it in the tool tip.
  const bool fits = TextWidth(item.hDC, text) <= box.right - box.left;
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box,
            (fits ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, previous);
}

void TConverterWindow::ShowInputFile(const std::string& path) {
  SetDlgItemTextW(window_, IDC_EDIT1, WideFromUtf8(path).c_str());
}

void TConverterWindow::ShowOutputDir(const std::string& path) {
  SetDlgItemTextW(window_, IDC_EDIT2, WideFromUtf8(path).c_str());
}

void TConverterWindow::EnableConvert(bool enabled) { EnableWindow(Item(IDC_BUTTON3), enabled); }

void TConverterWindow::ShowOsmOptions(bool visible) {
  // Hidden, the check boxes keep their marks, and those still count.
  for (const int id : {IDC_GROUPBOX2, IDC_CHECKBOX1, IDC_CHECKBOX2})
    ShowWindow(Item(id), visible ? SW_SHOW : SW_HIDE);
}

void TConverterWindow::EnableDatumShift(bool enabled) {
  EnableWindow(Item(IDC_COMBOBOX2), enabled);
}

void TConverterWindow::ShowStatus(const std::string& text) {
  if (window_ == nullptr) return;
  const std::wstring status = WideFromUtf8(text);
  const HWND panel = Item(IDC_PANEL1);
  SetWindowTextW(panel, status.c_str());
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(panel);
  tool.lpszText = const_cast<wchar_t*>(status.c_str());
  SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // Painted now: the window takes no input while it converts.
  InvalidateRect(panel, nullptr, TRUE);
  UpdateWindow(panel);
}

void TConverterWindow::ProcessPendingEvents() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // For the message loop, which ends on it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (window_ != nullptr && IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void TConverterWindow::Close() {
  if (window_ == nullptr) return;
  DestroyWindow(window_);
  window_ = nullptr;
  PostQuitMessage(0);
}

}  // namespace vectrail
