/*
 * Turns Windows-1252 text into UTF-8 byte by byte, with a table for the 32 values that differ from
 * Latin-1.
 */
#include "dxf/code_page.h"

#include <array>
#include <cstddef>

#include "core/utf8.h"

namespace vectrail {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; from 0xA0 on it agrees with Latin-1.
constexpr char32_t kFirstDiffering = 0x80;
constexpr std::array<char32_t, 32> kWindows1252Differing = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252CodePoint(unsigned char byte) {
  // The subtraction is unsigned, so one comparison covers both ends: 0x41 wraps round to
  // 0xFFFFFFC1 and 0xE4 gives 100, both past the table, and the byte stands for itself.
  const char32_t index = byte - kFirstDiffering;
  return index < kWindows1252Differing.size() ? kWindows1252Differing[index] : byte;
}

}  // namespace

void AppendWindows1252AsUtf8(std::string_view text, std::string& out) {
  for (const char c : text)
    AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(c)));
}

}  // namespace vectrail
