// Reading and writing characters of UTF-8 text, the program's one text
// encoding in memory. A byte that does not start a valid UTF-8 sequence
// stands for the Latin-1 character of that value, so no text is rejected.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vectrail {

// The character starting at `position`; advances `position` past it.
char32_t DecodeCharacter(std::string_view text, std::size_t& position);

// True when every byte of `text` belongs to a valid UTF-8 sequence: shortest
// forms only, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Appends `character` (at most U+10FFFF, no surrogate) in UTF-8.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace vectrail
