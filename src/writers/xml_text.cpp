/*
 * Escapes text one decoded character at a time: markup first, then characters XML forbids, and
 * only the rest by encoding.
 */
#include "writers/xml_text.h"

#include "core/utf8.h"

namespace vectrail {

namespace {

constexpr char32_t kAsciiEnd = 0x80;
constexpr char kForbiddenReplacement = '?';

bool IsXmlCharacter(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendCharacterReference(std::string& out, char32_t c) {
  out += "&#";
  out += std::to_string(static_cast<unsigned long>(c));
  out += ';';
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text, TXmlEncoding encoding) {
  for (std::size_t position = 0; position < text.size();) {
    // Moves `position` on, so the loop header has no step and each `continue` goes to the next
    // character.
    const char32_t c = DecodeCharacter(text, position);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      default: break;
    }
    // Decided before the encoding, since a decimal reference to U+0001 is as forbidden as the
    // character itself.
    if (!IsXmlCharacter(c)) {
      out += kForbiddenReplacement;
    } else if (encoding == TXmlEncoding::Utf8) {
      AppendUtf8(out, c);
    } else if (c < kAsciiEnd) {
      out += static_cast<char>(c);
    } else {
      // "ä" (U+00E4) becomes "&#228;".
      AppendCharacterReference(out, c);
    }
  }
}

}  // namespace vectrail
