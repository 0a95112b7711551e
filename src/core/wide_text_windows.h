// UTF-16, the text of Windows' own calls, from and to UTF-8, the program's
// text: file names reach Windows in full, whatever its ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace vectrail
