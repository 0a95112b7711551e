// Case-blind comparison of ASCII letters, for names and keywords the user or
// a drawing may write in either case. Bytes beyond ASCII compare as they are:
// no locale decides what a letter is.
#pragma once

#include <algorithm>
#include <string_view>

namespace vectrail {

constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b,
                            [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

static_assert(EqualsIgnoringAsciiCase("BETA2007", "beta2007"));
static_assert(!EqualsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä: not ASCII
static_assert(StartsWithIgnoringAsciiCase("ANSI_1252", "ansi_"));

}  // namespace vectrail
