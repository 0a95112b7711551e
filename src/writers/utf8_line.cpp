#include "writers/utf8_line.h"

#include <string>

#include "writers/unicode.h"

namespace vectrail {

using unicode::AppendUtf8;
using unicode::DecodeCharacter;

void WriteUtf8Line(TTextWriter& output, std::string_view line) {
  if (unicode::IsValidUtf8(line)) {
    output.WriteLine(line);
    return;
  }
  std::string converted;
  converted.reserve(line.size() * 2);
  for (std::size_t position = 0; position < line.size();)
    AppendUtf8(converted, DecodeCharacter(line, position));
  output.WriteLine(converted);
}

}  // namespace vectrail
