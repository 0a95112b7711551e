// read_status.exe [--centre] [CONTROL]: prints, in UTF-8, the text of a
// control of the running converter window as a screen reader finds it
// (WM_GETTEXT): Panel1 (the status) by default, Edit1 or Edit2; for a
// button, radio button or check box "enabled" or "disabled". With
// --centre, the control's centre in screen pixels instead ("X Y"), where a
// click hits it. Exits 2 while no such window is shown.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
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
    {L"CheckBox1", IDC_CHECKBOX1},
    {L"CheckBox2", IDC_CHECKBOX2},
};

constexpr UINT kAnswerMs = 2000;

std::string ControlText(HWND control) {
  wchar_t className[16] = L"";
  GetClassNameW(control, className, 16);
  if (std::wstring_view(className) == L"Button")
    return IsWindowEnabled(control) ? "enabled" : "disabled";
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

std::string Centre(HWND control) {
  RECT box{};
  GetWindowRect(control, &box);
  return std::to_string((box.left + box.right) / 2) + ' ' +
         std::to_string((box.top + box.bottom) / 2);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int next = 1;
  const bool centre = argc > next && std::wstring_view(argv[next]) == L"--centre";
  if (centre) ++next;
  const std::wstring_view name = argc > next ? argv[next] : L"Panel1";
  int id = 0;
  for (const TControl& control : kControls)
    if (control.Name == name) id = control.Id;
  if (id == 0) {
    std::fputs(
        "usage: read_status [--centre] [Panel1|Edit1|Edit2|ButtonN|RadioButtonN|CheckBoxN]\n",
        stderr);
    return 1;
  }
  const HWND window =
      FindWindowW(nullptr, vectrail::WideFromUtf8(vectrail::kProgramBanner).c_str());
  // Found only once shown: a click before that would hit nothing.
  const HWND control =
      window != nullptr && IsWindowVisible(window) ? GetDlgItem(window, id) : nullptr;
  if (control == nullptr) return 2;
  const std::string text = centre ? Centre(control) : ControlText(control);
  // The bytes as they are: no translation of line ends or code page.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}
