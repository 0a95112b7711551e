// Reading and writing characters of UTF-8 text. Text in memory is UTF-8; a
// byte that does not start a valid UTF-8 sequence stands for the Latin-1
// character of that value, so no text is ever rejected. (In a namespace of
// its own: the DXF reader has UTF-8 helpers of the same names.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vectrail::unicode {

// The character starting at `position`; advances `position` past it.
char32_t DecodeCharacter(std::string_view text, std::size_t& position);

// True when every byte of `text` belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t character);

}  // namespace vectrail::unicode
