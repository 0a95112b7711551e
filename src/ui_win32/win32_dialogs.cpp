#include "ui_win32/win32_dialogs.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/wide_text_windows.h"
#include "ui_win32/control_points_dialog.h"
#include "ui_win32/resource.h"

namespace vectrail {

namespace {

struct TKindLook {
  const wchar_t* Title;
  UINT Icon;
};

TKindLook LookOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Warning: return {L"Warnung", MB_ICONWARNING};
    case TMessageKind::Error: return {L"Fehler", MB_ICONERROR};
    case TMessageKind::Information: return {L"Informationen", MB_ICONINFORMATION};
  }
  return {L"", 0};
}

// Releases a COM interface at the end of a scope.
template <typename T>
struct TComRelease {
  T* Pointer = nullptr;
  ~TComRelease() {
    if (Pointer != nullptr) Pointer->Release();
  }
};

// The buttons of a message box are in the system's language; the form's
// read "OK" and "Abbrechen" on every system. A hook on this thread renames
// them as the box is activated, before it shows.
HHOOK buttonHook = nullptr;

LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    SetDlgItemTextW(box, IDOK, L"OK");
    SetDlgItemTextW(box, IDCANCEL, L"Abbrechen");
    const HHOOK hook = buttonHook;
    UnhookWindowsHookEx(hook);
    buttonHook = nullptr;
    return CallNextHookEx(hook, code, wParam, lParam);
  }
  return CallNextHookEx(buttonHook, code, wParam, lParam);
}

// The EPSG code dialog: the field starts with the text its parameter
// points to and leaves what was typed there.
INT_PTR CALLBACK EpsgDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SetWindowTextW(dialog, WideFromUtf8(kEpsgDialogTitle).c_str());
      SetDlgItemTextW(dialog, IDC_EPSG_PROMPT, WideFromUtf8(kEpsgDialogPrompt).c_str());
      SetDlgItemTextW(dialog, IDC_EPSG_CODE, reinterpret_cast<std::wstring*>(lParam)->c_str());
      // Over the middle of the window, as Qt places its dialogs.
      RECT owner{}, box{};
      GetWindowRect(GetWindow(dialog, GW_OWNER), &owner);
      GetWindowRect(dialog, &box);
      SetWindowPos(dialog, nullptr, (owner.left + owner.right - (box.right - box.left)) / 2,
                   (owner.top + owner.bottom - (box.bottom - box.top)) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;  // the field has the focus, its text selected
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* const text =
            reinterpret_cast<std::wstring*>(GetWindowLongPtrW(dialog, DWLP_USER));
        const HWND field = GetDlgItem(dialog, IDC_EPSG_CODE);
        text->assign(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
        text->resize(static_cast<std::size_t>(
            GetWindowTextW(field, text->data(), static_cast<int>(text->size()))));
      }
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

std::optional<std::string> TWin32Dialogs::OpenDrawing(const std::string& lastFile) {
  // Room for a long path; the dialog opens in the last file's folder with
  // its name filled in.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring last = WideFromUtf8(lastFile);
  if (last.size() < file.size()) last.copy(file.data(), last.size());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = L"DXF-Datei (*.dxf)\0*.dxf\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = L"dxf";
  // The file need not exist: the form says so when it reads it.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return Utf8FromWide(file.data());
}

std::optional<std::string> TWin32Dialogs::ChooseDirectory(const std::string& start) {
  TComRelease<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog.Pointer))))
    throw std::runtime_error("The folder chooser cannot be opened");
  DWORD options = 0;
  dialog.Pointer->GetOptions(&options);
  dialog.Pointer->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM |
                             FOS_PATHMUSTEXIST);
  dialog.Pointer->SetTitle(L"Verzeichnis auswählen");
  dialog.Pointer->SetOkButtonLabel(L"OK");
  TComRelease<IShellItem> folder;
  if (!start.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(WideFromUtf8(start).c_str(), nullptr,
                                            IID_PPV_ARGS(&folder.Pointer))))
    dialog.Pointer->SetFolder(folder.Pointer);
  if (FAILED(dialog.Pointer->Show(owner_))) return std::nullopt;  // cancelled
  TComRelease<IShellItem> chosen;
  if (FAILED(dialog.Pointer->GetResult(&chosen.Pointer))) return std::nullopt;
  wchar_t* path = nullptr;
  if (FAILED(chosen.Pointer->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  std::string result = Utf8FromWide(path);
  CoTaskMemFree(path);
  return result;
}

bool TWin32Dialogs::ShowMessage(TMessageKind kind, const std::string& text,
                                TMessageButtons buttons) {
  const TKindLook look = LookOf(kind);
  const bool withCancel = buttons == TMessageButtons::OkCancel;
  buttonHook = SetWindowsHookExW(WH_CBT, RenameButtons, nullptr, GetCurrentThreadId());
  const int pressed =
      MessageBoxW(owner_, WideFromUtf8(text).c_str(), look.Title,
                  (withCancel ? MB_OKCANCEL : MB_OK) | look.Icon | MB_DEFBUTTON1);
  if (buttonHook != nullptr) {
    UnhookWindowsHookEx(buttonHook);
    buttonHook = nullptr;
  }
  return pressed == IDOK || !withCancel;
}

std::optional<std::string> TWin32Dialogs::AskEpsgCode(const std::string& last) {
  std::wstring text = WideFromUtf8(last);
  const INT_PTR pressed =
      DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_EPSG), owner_,
                      EpsgDialogProc, reinterpret_cast<LPARAM>(&text));
  if (pressed != IDOK) return std::nullopt;
  return Utf8FromWide(text);
}

bool TWin32Dialogs::EditControlPoints(TControlPointsForm& form) {
  return RunControlPointsDialog(owner_, form, *this);
}

}  // namespace vectrail
