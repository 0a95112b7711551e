// read_status.exe [--centre | --size | --state] [CONTROL]: prints, in UTF-8, the text
// of a control of the running converter window as a screen reader finds it
// (WM_GETTEXT): Panel1 (the status) by default, Edit1, Edit2, a choice
// box's entry; for a push button "enabled" or "disabled", for a check box
// or radio button that and "checked" or "unchecked", and "hidden" for one
// not shown (GroupBox2 with GPX); "disabled" too while the window is not
// the active one (a message box is up). With --centre, the control's centre in
// screen pixels instead ("X Y"), where a click hits it; with --size, the
// window's client area ("W H"); with --state, what a button shows of any
// control (a choice box's "enabled" or "disabled", and "dropped" after it
// while its list is down).
// read_status.exe [--centre] --box TITLE [Text|OK|Cancel]: the same for the
// message box of that title: its text, or the caption of a button.
// read_status.exe --places: each control's name and rectangle in the
// window's client area, "NAME X Y W H" a line, in the controls' order.
// read_status.exe --tab-order: the controls that Tab and the arrow keys
// reach, in the order they reach them: the dialog's tab stops in its
// children's order, a radio button after the one before it in its group.
// read_status.exe --dpi-changed DPI: tells the window, as Windows does
// when it is moved to a monitor of that dpi, that it is now at DPI from 96,
// with its frame in proportion as the place Windows suggests.
// Exits 2 while no such window is shown.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/banner.h"
#include "core/wide_text_windows.h"
#include "ui_win32/resource.h"

namespace {

struct TControl {
  std::wstring_view Name;
  int Id;
};
constexpr TControl kControls[] = {
    {L"Label1", IDC_LABEL1},
    {L"Label2", IDC_LABEL2},
    {L"Label3", IDC_LABEL3},
    {L"Label4", IDC_LABEL4},
    {L"GroupBox1", IDC_GROUPBOX1},
    {L"GroupBox3", IDC_GROUPBOX3},
    {L"GroupBox4", IDC_GROUPBOX4},
    {L"GroupBox5", IDC_GROUPBOX5},
    {L"GroupBox6", IDC_GROUPBOX6},
    {L"Panel1", IDC_PANEL1},
    {L"Edit1", IDC_EDIT1},
    {L"Edit2", IDC_EDIT2},
    {L"Button1", IDC_BUTTON1},
    {L"Button2", IDC_BUTTON2},
    {L"Button3", IDC_BUTTON3},
    {L"Button4", IDC_BUTTON4},
    {L"Button5", IDC_BUTTON5},
    {L"RadioButton1", IDC_RADIOBUTTON1},
    {L"RadioButton2", IDC_RADIOBUTTON2},
    {L"RadioButton3", IDC_RADIOBUTTON3},
    {L"RadioButton4", IDC_RADIOBUTTON4},
    {L"GroupBox2", IDC_GROUPBOX2},
    {L"CheckBox1", IDC_CHECKBOX1},
    {L"CheckBox2", IDC_CHECKBOX2},
    {L"ComboBox1", IDC_COMBOBOX1},
    {L"ComboBox2", IDC_COMBOBOX2},
    {L"CheckBox3", IDC_CHECKBOX3},
    {L"CheckBox4", IDC_CHECKBOX4},
    {L"CheckBox5", IDC_CHECKBOX5},
    {L"CheckBox6", IDC_CHECKBOX6},
    {L"CheckBox7", IDC_CHECKBOX7},
    {L"CheckBox8", IDC_CHECKBOX8},
};
// A message box's parts, as Windows numbers them.
constexpr int kBoxTextId = 0xFFFF;
constexpr TControl kBoxParts[] = {
    {L"Text", kBoxTextId},
    {L"OK", IDOK},
    {L"Cancel", IDCANCEL},
};

constexpr UINT kAnswerMs = 2000;

int IdOf(std::wstring_view name, const TControl* begin, const TControl* end) {
  const TControl* found =
      std::find_if(begin, end, [&](const TControl& control) { return control.Name == name; });
  return found == end ? 0 : found->Id;
}

std::string Text(HWND control) {
  // GetWindowTextW reads only a window's caption across processes; an
  // edit keeps its text itself, and gives it on WM_GETTEXT. A window busy
  // converting answers late: the probe waits a little, then reads nothing.
  DWORD_PTR length = 0;
  SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length);
  std::wstring wide(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(wide.data()),
                      SMTO_ABORTIFHUNG, kAnswerMs, &copied);
  wide.resize(std::min<std::size_t>(copied, length));
  return vectrail::Utf8FromWide(wide);
}

// Enabled: a click gets through, which it does not while a message box
// holds the window disabled, nor, under Wine, before the window is active
// again after the box.
bool IsClass(HWND control, std::wstring_view name) {
  wchar_t className[16] = L"";
  GetClassNameW(control, className, 16);
  return std::wstring_view(className) == name;
}

bool IsButton(HWND control) { return IsClass(control, L"Button"); }

std::string State(HWND control) {
  if (!IsWindowVisible(control)) return "hidden";
  const HWND window = GetAncestor(control, GA_ROOT);
  const bool enabled =
      IsWindowEnabled(control) && IsWindowEnabled(window) && GetForegroundWindow() == window;
  std::string state = enabled ? "enabled" : "disabled";
  const LONG_PTR kind = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  if (IsButton(control) && (kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON)) {
    DWORD_PTR checked = 0;
    SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &checked);
    state += checked == BST_CHECKED ? " checked" : " unchecked";
  }
  if (IsClass(control, L"ComboBox")) {
    DWORD_PTR dropped = 0;
    SendMessageTimeoutW(control, CB_GETDROPPEDSTATE, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs,
                        &dropped);
    if (dropped) state += " dropped";
  }
  return state;
}

std::string ControlText(HWND control) {
  return IsButton(control) ? State(control) : Text(control);
}

std::string Centre(HWND control) {
  RECT box{};
  GetWindowRect(control, &box);
  return std::to_string((box.left + box.right) / 2) + ' ' +
         std::to_string((box.top + box.bottom) / 2);
}

std::string NameOf(HWND control) {
  const int id = GetDlgCtrlID(control);
  for (const TControl& known : kControls)
    if (known.Id == id) return vectrail::Utf8FromWide(std::wstring(known.Name));
  return std::to_string(id);
}

std::string Places(HWND window) {
  std::string places;
  for (const TControl& known : kControls) {
    const HWND control = GetDlgItem(window, known.Id);
    if (control == nullptr) continue;
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
    places += NameOf(control);
    for (const LONG value : {box.left, box.top, box.right - box.left, box.bottom - box.top})
      places += ' ' + std::to_string(value);
    places += '\n';
  }
  places.pop_back();
  return places;
}

// The order in the dialog's own terms, whatever is enabled now: Tab skips
// a disabled control (Edit1 at start), the Qt window's too.
std::string TabOrder(HWND window) {
  std::string order;
  for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const bool radio = IsButton(control) && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    if (!(style & WS_TABSTOP) && !radio) continue;
    if (!order.empty()) order += ' ';
    order += NameOf(control);
  }
  return order;
}

std::string Size(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return std::to_string(client.right) + ' ' + std::to_string(client.bottom);
}

// WM_DPICHANGED's suggested frame is read through a pointer: the frame is
// put at the same address in the window's process and in this one, for a
// message that is passed on as it is and for one that is copied across.
int SendDpiChanged(HWND window, UINT dpi) {
  RECT frame{};
  GetWindowRect(window, &frame);
  const auto scale = [dpi](LONG value) {
    return MulDiv(value, static_cast<int>(dpi), static_cast<int>(USER_DEFAULT_SCREEN_DPI));
  };
  const RECT suggested{frame.left, frame.top, frame.left + scale(frame.right - frame.left),
                       frame.top + scale(frame.bottom - frame.top)};
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return 1;
  void* const there = VirtualAllocEx(process, nullptr, sizeof suggested,
                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  void* const here = there == nullptr ? nullptr
                                      : VirtualAlloc(there, sizeof suggested,
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  int result = 1;
  if (there != nullptr &&
      WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr)) {
    if (here != nullptr) std::memcpy(here, &suggested, sizeof suggested);
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                            reinterpret_cast<LPARAM>(there), SMTO_ABORTIFHUNG, kAnswerMs,
                            &answer))
      result = 0;
  }
  if (here != nullptr) VirtualFree(here, 0, MEM_RELEASE);
  if (there != nullptr) VirtualFreeEx(process, there, 0, MEM_RELEASE);
  CloseHandle(process);
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int next = 1;
  const auto flag = [&](std::wstring_view name) {
    const bool given = argc > next && std::wstring_view(argv[next]) == name;
    if (given) ++next;
    return given;
  };
  const bool centre = flag(L"--centre");
  const bool size = !centre && flag(L"--size");
  const bool state = !centre && !size && flag(L"--state");
  const bool places = next == 1 && flag(L"--places");
  const bool tabOrder = next == 1 && flag(L"--tab-order");
  if (next == 1 && flag(L"--dpi-changed") && argc == next + 1) {
    const HWND window =
        FindWindowW(nullptr, vectrail::WideFromUtf8(vectrail::kProgramBanner).c_str());
    if (window == nullptr || !IsWindowVisible(window)) return 2;
    return SendDpiChanged(window, static_cast<UINT>(std::wcstoul(argv[next], nullptr, 10)));
  }
  const bool box = !size && !state && flag(L"--box") && argc > next;
  const std::wstring title =
      box ? argv[next++] : vectrail::WideFromUtf8(vectrail::kProgramBanner);
  const std::wstring_view name = argc > next ? argv[next] : box ? L"Text" : L"Panel1";
  const int id = box ? IdOf(name, std::begin(kBoxParts), std::end(kBoxParts))
                     : IdOf(name, std::begin(kControls), std::end(kControls));
  if (id == 0 || argc > next + ((places || tabOrder) ? 0 : 1)) {
    std::fputs(
        "usage: read_status [--centre|--size|--state] "
        "[Panel1|Edit1|Edit2|ComboBoxN|ButtonN|...]\n"
        "       read_status [--centre] --box TITLE [Text|OK|Cancel]\n"
        "       read_status --places|--tab-order\n"
        "       read_status --dpi-changed DPI\n",
        stderr);
    return 1;
  }
  // A message box is a dialog of the window's; found only once shown: a
  // click before that would hit nothing.
  const HWND window = FindWindowW(box ? L"#32770" : nullptr, title.c_str());
  const HWND control =
      window != nullptr && IsWindowVisible(window) ? GetDlgItem(window, id) : nullptr;
  if (control == nullptr) return 2;
  const std::string text = places     ? Places(window)
                           : tabOrder ? TabOrder(window)
                           : centre   ? Centre(control)
                           : size     ? Size(window)
                           : state    ? State(control)
                           : box      ? Text(control)
                                      : ControlText(control);
  // The bytes as they are: no translation of line ends or code page.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}
