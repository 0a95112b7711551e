// The user's text in a message, its control characters written as \xNN: the
// message stays one line, and a terminal shows it rather than obeys it.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

inline std::string PrintableText(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHexDigits[byte >> 4];
    shown += kHexDigits[byte & 0xF];
  }
  return shown;
}

}  // namespace vectrail
