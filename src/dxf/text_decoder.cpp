/*
 * Turns the raw bytes of a drawing's texts into UTF-8. The constructor settles once, from the two
 * header values, whether a code page decoder is opened; Decode then returns plain ASCII at once
 * and takes other texts through the conversion and after it the resolving of escapes. The
 * conversion has to come first, since a resolved escape puts UTF-8 bytes into the text that a code
 * page would misread.
 */
#include "dxf/text_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/ascii_case.h"
#include "core/utf8.h"
#include "dxf/number_parsing.h"

namespace vectrail {

namespace {

constexpr std::string_view kVersionPrefix = "AC";
constexpr std::int32_t kFirstUtf8Version = 1021;  // AutoCAD 2007
constexpr std::string_view kAnsiPrefix = "ANSI_";
constexpr std::string_view kWindows1252 = "1252";

constexpr std::string_view kEscapePrefix = "\\U+";
constexpr std::size_t kEscapeDigits = 4;

// "AC1032" gives 1032 and counts as UTF-8, "AC1015" gives 1015 and does not. An empty version
// fails the prefix test.
bool IsUtf8Version(std::string_view acadVersion) {
  if (acadVersion.substr(0, kVersionPrefix.size()) != kVersionPrefix) return false;
  const TIntegerParse number = ParseDxfInteger(acadVersion.substr(kVersionPrefix.size()));
  return number.Complete && number.Value >= kFirstUtf8Version;
}

bool IsPlainAscii(std::string_view text) {
  // The cast matters where char is signed: a byte from 0x80 up would be negative and pass as below
  // 0x80. A backslash may begin an escape, so it rules out the shortcut.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\\'; });
}

// The code point of the escape at the start of `text`, or 0 when none
// stands there. Surrogates are no characters and stay written as escapes.
char32_t EscapedCodePoint(std::string_view text) {
  if (text.size() < kEscapePrefix.size() + kEscapeDigits ||
      text.substr(0, kEscapePrefix.size()) != kEscapePrefix)
    return 0;
  char32_t codePoint = 0;
  for (const char c : text.substr(kEscapePrefix.size(), kEscapeDigits)) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return 0;
    // "\U+00E4" ends as 14 * 16 + 4 = 228, the letter ä.
    codePoint = codePoint * 16 + static_cast<char32_t>(digit);
  }
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return codePoint;
}

std::string ResolveEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so a backslash found bytewise
    // is a real one.
    if (text[pos] == '\\') {
      if (const char32_t codePoint = EscapedCodePoint(text.substr(pos)); codePoint != 0) {
        AppendUtf8(out, codePoint);
        pos += kEscapePrefix.size() + kEscapeDigits;
        continue;
      }
    }
    // Other backslashes, such as those of formatting codes, are copied unchanged.
    out += text[pos++];
  }
  return out;
}

}  // namespace

TDrawingTextDecoder::TDrawingTextDecoder(std::string_view acadVersion,
                                         std::string_view codePage) {
  if (IsUtf8Version(acadVersion) || !StartsWithIgnoringAsciiCase(codePage, kAnsiPrefix)) return;
  const std::string_view number = codePage.substr(kAnsiPrefix.size());
  if (number == kWindows1252) return;
  codePage_ = TCodePageDecoder::Open(number);
}

void TDrawingTextDecoder::AppendAsUtf8(std::string_view text, std::string& out) {
  if (IsValidUtf8(text)) {
    out.append(text);
  } else if (codePage_) {
    codePage_->AppendAsUtf8(text, out);
  } else {
    AppendWindows1252AsUtf8(text, out);
  }
}

std::string TDrawingTextDecoder::Decode(std::string_view text) {
  if (IsPlainAscii(text)) return std::string(text);
  std::string utf8;
  utf8.reserve(text.size());
  AppendAsUtf8(text, utf8);
  // The escapes are plain ASCII in every code page, so they are resolved
  // after the conversion.
  return ResolveEscapes(utf8);
}

}  // namespace vectrail
