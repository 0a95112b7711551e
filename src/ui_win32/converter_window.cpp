#include "ui_win32/converter_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/output_formats.h"
#include "core/banner.h"
#include "core/wide_text_windows.h"
#include "ui_win32/monitor_dpi.h"
#include "ui_win32/resource.h"

namespace vectrail {

namespace {

// The form's place on the screen, where the window's frame begins.
constexpr int kLeft = 385;
constexpr int kTop = 184;
// Label1 and Label2 are one size larger than the form's 8 pt.
constexpr int kLabelPoints = 10;
// A tool tip wraps instead of running off the screen; pixels at 96 dpi, as
// the other pixel figures below.
constexpr int kToolTipWidth = 600;
// A status of more than one line, as the panel wraps it (DT_EDITCONTROL
// breaks a word longer than the line, a path without blanks).
constexpr UINT kWrapped = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
// Entries the open system list shows, as the Qt one. With the common
// controls 6 the list's height in the dialog counts for nothing: it shows
// 30 unless told otherwise.
constexpr int kSystemListEntries = 15;
// Pixels of the list's own on either side of an entry's text.
constexpr int kListMargin = 4;

// The format radio buttons, each with its handler, in the rows' order of
// OutputFormats().
struct TFormatButton {
  int Id;
  void (TConverterForm::*Click)();
};
constexpr TFormatButton kFormatButtons[] = {
    {IDC_RADIOBUTTON1, &TConverterForm::RadioButton1Click},
    {IDC_RADIOBUTTON2, &TConverterForm::RadioButton2Click},
    {IDC_RADIOBUTTON3, &TConverterForm::RadioButton3Click},
    {IDC_RADIOBUTTON4, &TConverterForm::RadioButton4Click},
};

struct TLineWorkBox {
  int Id;
  TLineWork Which;
};
constexpr TLineWorkBox kLineWorkBoxes[] = {
    {IDC_CHECKBOX3, TLineWork::Curves}, {IDC_CHECKBOX4, TLineWork::Blocks},
    {IDC_CHECKBOX5, TLineWork::Points}, {IDC_CHECKBOX6, TLineWork::Heights},
    {IDC_CHECKBOX7, TLineWork::Texts},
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

// Where the panel's text goes: within its raised edge, a pixel in from it.
constexpr int kTextInset = 2;
RECT TextBox(RECT panel, UINT dpi) {
  const int inset = ScaledPixels(kTextInset, dpi);
  InflateRect(&panel, -inset, -inset);
  return panel;
}

// The height of `text` wrapped at the width of `box`.
int WrappedHeight(HDC context, const std::wstring& text, RECT box) {
  DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | kWrapped);
  return box.bottom - box.top;
}

// A control's rectangle in its window's client area.
RECT PlaceOf(HWND control) {
  RECT box{};
  GetWindowRect(control, &box);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
  return box;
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
  ShowMarks();
}

TConverterWindow::~TConverterWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (labelFont_ != nullptr) DeleteObject(labelFont_);
  if (dialogFont_ != nullptr) DeleteObject(dialogFont_);
}

HFONT TConverterWindow::Font() const {
  return dialogFont_ != nullptr
             ? dialogFont_
             : reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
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
  // The dialog was made for the dpi of the monitor it starts on; moved to
  // another, it follows WM_DPICHANGED.
  dpi_ = WindowDpi(window_);
  KeepDialogLayoutOwn(window_);
  SetWindowPos(window_, nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  FitLabels();

  toolTip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, ScaledPixels(kToolTipWidth, dpi_));
  AddToolTip(IDC_CHECKBOX3, WideFromUtf8(TConverterForm::CurvesHint()));
  AddToolTip(IDC_CHECKBOX8, WideFromUtf8(TConverterForm::JoinHint()));
  SendDlgItemMessageW(window_, IDC_COMBOBOX1, CB_SETMINVISIBLE, kSystemListEntries, 0);
  const RECT panel = PlaceOf(Item(IDC_PANEL1));
  panelHeight_ = panel.bottom - panel.top;
  RECT client{};
  GetClientRect(window_, &client);
  bottomMargin_ = client.bottom - PlaceOf(Item(IDC_GROUPBOX6)).bottom;
  DragAcceptFiles(window_, TRUE);
}

// The labels' font: the dialog's, larger. A label grows to its text, as
// the Qt window's do where the font runs wider than the layout's.
void TConverterWindow::FitLabels() {
  LOGFONTW font{};
  GetObjectW(Font(), sizeof font, &font);
  font.lfHeight = -MulDiv(kLabelPoints, static_cast<int>(dpi_), 72);
  const HFONT labelFont = CreateFontIndirectW(&font);
  const HDC screen = GetDC(window_);
  const HGDIOBJ previous = SelectObject(screen, labelFont);
  for (const int id : {IDC_LABEL1, IDC_LABEL2}) {
    const HWND label = Item(id);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), FALSE);
    RECT box{};
    GetWindowRect(label, &box);
    const int width = TextWidth(screen, WindowText(label));
    if (width > box.right - box.left)
      SetWindowPos(label, nullptr, 0, 0, width, box.bottom - box.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SelectObject(screen, previous);
  ReleaseDC(window_, screen);
  if (labelFont_ != nullptr) DeleteObject(labelFont_);
  labelFont_ = labelFont;
}

void TConverterWindow::DpiChanged(UINT dpi, const RECT& suggested) {
  const UINT old = dpi_;
  if (dpi == 0 || dpi == old) return;
  dpi_ = dpi;
  const auto scale = [dpi, old](LONG value) {
    return MulDiv(value, static_cast<int>(dpi), static_cast<int>(old));
  };
  LOGFONTW font{};
  GetObjectW(Font(), sizeof font, &font);
  font.lfHeight = scale(font.lfHeight);
  const HFONT dialogFont = CreateFontIndirectW(&font);
  // Each edge in proportion, so that what lines up stays lined up.
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT place = PlaceOf(child);
    int height = scale(place.bottom) - scale(place.top);
    wchar_t className[16] = L"";
    GetClassNameW(child, className, 16);
    if (std::wstring_view(className) == L"ComboBox") {
      // A drop-down list's height in SetWindowPos is its open list's.
      RECT list{};
      SendMessageW(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
      height = scale(list.bottom - list.top);
      SendMessageW(child, CB_SETDROPPEDWIDTH,
                   static_cast<WPARAM>(
                       scale(static_cast<LONG>(SendMessageW(child, CB_GETDROPPEDWIDTH, 0, 0)))),
                   0);
    }
    SetWindowPos(child, nullptr, scale(place.left), scale(place.top),
                 scale(place.right) - scale(place.left), height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
  }
  if (dialogFont_ != nullptr) DeleteObject(dialogFont_);
  dialogFont_ = dialogFont;
  FitLabels();
  panelHeight_ = scale(panelHeight_);
  bottomMargin_ = scale(bottomMargin_);
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, ScaledPixels(kToolTipWidth, dpi_));
  SetWindowPos(window_, nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  FitPanel();
  InvalidateRect(window_, nullptr, TRUE);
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

void TConverterWindow::ShowMarks() {
  for (std::size_t row = 0; row < std::size(kFormatButtons); ++row)
    CheckDlgButton(window_, kFormatButtons[row].Id,
                   OutputFormats()[row].Format == form_.Format() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(window_, IDC_CHECKBOX8, form_.Join() ? BST_CHECKED : BST_UNCHECKED);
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
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return true;
    case WM_CLOSE:
      if (form_.FormCloseQuery()) Close();
      return true;
    default: return false;
  }
}

// While a box's list is down, the arrow keys move its choice through the
// entries: only the one it closes on is taken, so that passing "Other (EPSG
// code)…" asks for no code. With the list up, each move is a choice.
void TConverterWindow::ChoiceChanged(int id, int code) {
  const bool down = SendDlgItemMessageW(window_, id, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  if (code == CBN_SELCHANGE && down) return;
  const int index = static_cast<int>(SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0));
  if (id == IDC_COMBOBOX1 && (code == CBN_SELCHANGE || index != form_.SystemIndex()))
    form_.SystemChanged(index);
  if (id == IDC_COMBOBOX2 && (code == CBN_SELCHANGE || index != form_.DatumShiftIndex()))
    form_.DatumShiftChanged(index);
}

void TConverterWindow::Command(int id, int code) {
  if (code == CBN_SELCHANGE || code == CBN_CLOSEUP) {
    ChoiceChanged(id, code);
    return;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_BUTTON1: form_.Button1Click(); return;
    case IDC_BUTTON2: form_.Button2Click(); return;
    case IDC_BUTTON3: form_.Button3Click(); return;
    case IDC_BUTTON4: form_.Button4Click(); return;
    case IDC_BUTTON5: form_.Button5Click(); return;
    case IDC_CHECKBOX1: form_.CheckBox1Click(Checked(id)); return;
    case IDC_CHECKBOX2: form_.CheckBox2Click(Checked(id)); return;
    case IDC_CHECKBOX8: form_.CheckBox8Click(Checked(id)); return;
    default: break;
  }
  for (const TFormatButton& button : kFormatButtons)
    if (button.Id == id) (form_.*button.Click)();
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

void TConverterWindow::FitPanel() {
  const HWND panel = Item(IDC_PANEL1);
  const RECT place = PlaceOf(panel);
  const std::wstring text = WindowText(panel);
  const HDC context = GetDC(panel);
  const HGDIOBJ previous = SelectObject(context, Font());
  RECT lines = TextBox({0, 0, place.right - place.left, 0}, dpi_);
  const int height = std::max(
      panelHeight_, WrappedHeight(context, text, lines) + 2 * ScaledPixels(kTextInset, dpi_));
  SelectObject(context, previous);
  ReleaseDC(panel, context);
  SetWindowPos(panel, nullptr, 0, 0, place.right - place.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(window_, &client);
  const int grow = place.top + height + bottomMargin_ - client.bottom;
  if (grow <= 0) return;
  RECT frame{};
  GetWindowRect(window_, &frame);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left,
               frame.bottom - frame.top + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TConverterWindow::DrawPanel(const DRAWITEMSTRUCT& item) const {
  RECT panel = item.rcItem;
  FillRect(item.hDC, &panel, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, &panel, BDR_RAISEDINNER, BF_RECT);
  RECT box = TextBox(item.rcItem, dpi_);
  const std::wstring text = WindowText(item.hwndItem);
  const HGDIOBJ previous = SelectObject(item.hDC, Font());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  // A status of one line is centred; a refusal or a long list of kinds
  // wraps, from the left, its lines in the middle of the panel that
  // FitPanel made tall enough.
  if (TextWidth(item.hDC, text) <= box.right - box.left) {
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    box.top += std::max(0L, (box.bottom - box.top - WrappedHeight(item.hDC, text, box)) / 2);
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | kWrapped);
  }
  SelectObject(item.hDC, previous);
}

void TConverterWindow::Enable(int id, bool enabled) {
  const HWND control = Item(id);
  if (!enabled && GetFocus() == control) {
    lentFocus_ = control;
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_BUTTON4)), TRUE);
  }
  EnableWindow(control, enabled);
  if (enabled && control == lentFocus_) {
    lentFocus_ = nullptr;
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  }
}

void TConverterWindow::ShowInputFile(const std::string& path) {
  SetDlgItemTextW(window_, IDC_EDIT1, WideFromUtf8(path).c_str());
}

void TConverterWindow::ShowOutputDir(const std::string& path) {
  SetDlgItemTextW(window_, IDC_EDIT2, WideFromUtf8(path).c_str());
}

void TConverterWindow::EnableConvert(bool enabled) { Enable(IDC_BUTTON3, enabled); }

void TConverterWindow::ShowOsmOptions(bool visible) {
  // Hidden, the check boxes keep their marks, and those still count.
  for (const int id : {IDC_GROUPBOX2, IDC_CHECKBOX1, IDC_CHECKBOX2})
    ShowWindow(Item(id), visible ? SW_SHOW : SW_HIDE);
}

// The box's title greys with its check box.
void TConverterWindow::EnableOsmWays(bool enabled) {
  for (const int id : {IDC_GROUPBOX6, IDC_CHECKBOX8}) Enable(id, enabled);
}

void TConverterWindow::EnableDatumShift(bool enabled) { Enable(IDC_COMBOBOX2, enabled); }

void TConverterWindow::EnableHeights(bool enabled) { Enable(IDC_CHECKBOX6, enabled); }

void TConverterWindow::EnableChoices(bool enabled) {
  for (const int id :
       {IDC_BUTTON1, IDC_BUTTON2, IDC_RADIOBUTTON1, IDC_RADIOBUTTON2, IDC_RADIOBUTTON3,
        IDC_RADIOBUTTON4, IDC_CHECKBOX1, IDC_CHECKBOX2, IDC_CHECKBOX3, IDC_CHECKBOX4,
        IDC_CHECKBOX5, IDC_CHECKBOX7, IDC_COMBOBOX1})
    Enable(id, enabled);
}

void TConverterWindow::ShowChoices(TChoiceBox box, const std::vector<TFormChoice>& choices,
                                   int selected) {
  const int id = box == TChoiceBox::System ? IDC_COMBOBOX1 : IDC_COMBOBOX2;
  // Neither message tells the form: it sends no CBN_SELCHANGE.
  SendDlgItemMessageW(window_, id, CB_RESETCONTENT, 0, 0);
  const HDC context = GetDC(Item(id));
  const HGDIOBJ previous = SelectObject(context, Font());
  int widest = 0;
  for (const TFormChoice& choice : choices) {
    const std::wstring caption = WideFromUtf8(choice.Caption);
    widest = std::max(widest, TextWidth(context, caption));
    SendDlgItemMessageW(window_, id, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(caption.c_str()));
  }
  SelectObject(context, previous);
  ReleaseDC(Item(id), context);
  SendDlgItemMessageW(window_, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  // The list as wide as its longest entry ("… (needs PROJ)"), as Qt's is;
  // never narrower than the box.
  SendDlgItemMessageW(window_, id, CB_SETDROPPEDWIDTH,
                      static_cast<WPARAM>(widest + GetSystemMetrics(SM_CXVSCROLL) +
                                          2 * ScaledPixels(kListMargin, dpi_)),
                      0);
}

void TConverterWindow::ShowStatus(const std::string& text) {
  if (window_ == nullptr) return;
  const HWND panel = Item(IDC_PANEL1);
  SetWindowTextW(panel, WideFromUtf8(text).c_str());
  FitPanel();
  // Painted now: the window takes input only at a conversion's progress
  // steps.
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
