/*
 * Strips formatting codes in a single pass from left to right, building a new string. PlainText
 * looks its codes up in a table, while PlainMText branches on the character after a backslash.
 * Neither rejects malformed input: an unknown code stays as written.
 */
#include "dxf/plain_text.h"

#include <array>
#include <utility>

namespace vectrail {

namespace {

// Keys are lower case because PlainText folds the letter before comparing; an upper-case key would
// never match.
constexpr std::array kTextCodes{
    std::pair<char, std::string_view>{'d', "\xC2\xB0"},  // degree sign
    std::pair<char, std::string_view>{'c', "\xC3\x98"},  // diameter
    std::pair<char, std::string_view>{'p', "\xC2\xB1"},  // plus-minus
    std::pair<char, std::string_view>{'%', "%"},
    std::pair<char, std::string_view>{'u', ""},
    std::pair<char, std::string_view>{'o', ""},
    std::pair<char, std::string_view>{'k', ""},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The codes that take a value up to ';'.
constexpr std::string_view kCodesWithValue = "fFHCcTQWApSX";
// The toggles: underline, overline, strike-through.
constexpr std::string_view kToggles = "LlOoKk";

}  // namespace

std::string PlainText(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A code needs its third character, so a text ending in "%%" keeps both signs.
    if (text.substr(i, 2) == "%%" && i + 2 < text.size()) {
      const char code = Lower(text[i + 2]);
      bool known = false;
      for (const auto& [letter, sign] : kTextCodes)
        if (letter == code) {
          plain += sign;
          known = true;
        }
      if (known) {
        i += 2;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

std::string PlainMText(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '}') continue;
    if (c != '\\' || i + 1 == text.size()) {
      plain += c;
      continue;
    }
    // Consuming the pair here keeps an escaped brace from the bare-brace test above. Case matters:
    // \P gives a blank, \p is dropped with its value.
    const char code = text[++i];
    if (code == 'P' || code == '~') {
      plain += ' ';
    } else if (code == '\\' || code == '{' || code == '}') {
      plain += code;
    } else if (kToggles.find(code) != std::string_view::npos) {
    } else if (kCodesWithValue.find(code) != std::string_view::npos) {
      // Without a ';' the value runs to the end of the text: \H2.5;A leaves A, \H2.5A leaves
      // nothing.
      const std::size_t end = text.find(';', i);
      const std::string_view value =
          text.substr(i + 1, (end == std::string_view::npos ? text.size() : end) - i - 1);
      // \S1#2; becomes 1/2.
      if (code == 'S')
        for (const char part : value) plain += part == '^' || part == '#' ? '/' : part;
      i = end == std::string_view::npos ? text.size() : end;
    } else {
      plain += '\\';
      plain += code;
    }
  }
  return plain;
}

}  // namespace vectrail
