/*
 * Validates first, so only a line with stray bytes pays for decoding and a second string.
 */
#include "writers/utf8_line.h"

#include <string>

#include "core/utf8.h"

namespace vectrail {

void WriteUtf8Line(TTextWriter& output, std::string_view line) {
  if (IsValidUtf8(line)) {
    output.WriteLine(line);
    return;
  }
  std::string converted;
  // A Latin-1 byte becomes at most two bytes.
  converted.reserve(line.size() * 2);
  for (std::size_t position = 0; position < line.size();)
    AppendUtf8(converted, DecodeCharacter(line, position));
  output.WriteLine(converted);
}

}  // namespace vectrail
