// The few UTF-8 operations the DXF text decoding needs.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

// Appends `codePoint` (at most U+10FFFF, no surrogate) in UTF-8.
void AppendUtf8(char32_t codePoint, std::string& out);

// Whether `text` is well-formed UTF-8: shortest forms only, no surrogates,
// nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace vectrail
