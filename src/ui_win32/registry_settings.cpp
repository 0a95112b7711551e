/*
 * Stores UTF-8 text settings as UTF-16 strings in the current user's registry. Reading and writing
 * split a key by the same function, so one finds what the other stored. No handle or copy is kept
 * between calls.
 */
#include "ui_win32/registry_settings.h"

#include <windows.h>

#include <string>
#include <utility>

#include "core/wide_text_windows.h"

namespace vectrail {

namespace {

constexpr std::wstring_view kRoot = L"Software\\vectrail\\vectrail";

// The subkey below the root and the value's name.
std::pair<std::wstring, std::wstring> Place(std::string_view key) {
  const std::wstring wide = WideFromUtf8(key);
  std::wstring subkey(kRoot);
  // The last slash divides: "a/b/c" becomes the value "c" in the subkey "a\b" below the root.
  const std::size_t slash = wide.rfind(L'/');
  if (slash == std::wstring::npos) return {subkey, wide};
  std::wstring group = wide.substr(0, slash);
  for (wchar_t& c : group)
    if (c == L'/') c = L'\\';
  return {subkey + L'\\' + group, wide.substr(slash + 1)};
}

}  // namespace

std::optional<std::string> TRegistrySettings::Value(std::string_view key) const {
  const auto [subkey, name] = Place(key);
  DWORD bytes = 0;
  // Without a buffer the call only reports the size in bytes; a missing value, or one that isn't a
  // string, ends here.
  if (RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                   nullptr, &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring text(bytes / sizeof(wchar_t), L'\0');
  // Fails if the value has outgrown the buffer since the first call.
  if (RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                   text.data(), &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  text.resize(bytes / sizeof(wchar_t));
  // The size counts the terminating null.
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Utf8FromWide(text);
}

void TRegistrySettings::SetValue(std::string_view key, std::string_view value) {
  const auto [subkey, name] = Place(key);
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS)
    return;  // a choice not remembered is no reason to stop the window
  const std::wstring text = WideFromUtf8(value);
  // The size is in bytes with the terminating null: "abc" takes (3 + 1) * 2 = 8.
  RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
}

}  // namespace vectrail
