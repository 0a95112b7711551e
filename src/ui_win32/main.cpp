// vectrail.exe: the converter window on Windows. `vectrail DRAWING.dxf`
// starts with that drawing chosen.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "core/wide_text_windows.h"
#include "ui_win32/converter_window.h"

namespace {

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return vectrail::Utf8FromWide(path);
    }
    path.resize(path.size() * 2);
  }
}

// The first argument, in UTF-16 as Windows passed it; empty when none.
std::string FirstArgument() {
  int count = 0;
  wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::string first = count > 1 ? vectrail::Utf8FromWide(arguments[1]) : std::string();
  LocalFree(arguments);
  return first;
}

int RunWindow(HINSTANCE instance, int show) {
  // The folder chooser is a COM object of the shell's.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    throw std::runtime_error("COM cannot be started");
  const INITCOMMONCONTROLSEX controls{sizeof controls,
                                      ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  int exitCode = 0;
  {
    vectrail::TConverterWindow window(instance, ProgramPath());
    if (const std::string drawing = FirstArgument(); !drawing.empty())
      window.ChooseDrawing(drawing);
    window.Show(show);
    exitCode = window.Run();
  }
  CoUninitialize();
  return exitCode;
}

void ShowFatal(const wchar_t* text) {
  MessageBoxW(nullptr, text, L"Fehler", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Nothing may leave the program without a word to the user.
  try {
    return RunWindow(instance, show);
  } catch (const std::exception& error) {
    ShowFatal(vectrail::WideFromUtf8(error.what()).c_str());
  } catch (...) {
    ShowFatal(L"Unknown error");
  }
  return 1;
}
