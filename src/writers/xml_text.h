// Text and attribute values of the output files: the XML markup characters
// escaped, characters that XML 1.0 forbids replaced, and every character
// written so that it reads right in the file's declared encoding.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

enum class TXmlEncoding {
  // Pure ASCII: every character beyond U+007F as a decimal reference, so
  // the text reads the same whatever encoding a reader assumes (JOSM reads
  // every GPX file as UTF-8, whatever its declaration says).
  Ascii,
  // Every character in UTF-8: valid UTF-8 whatever `text` holds, a stray
  // byte being read as its Latin-1 character.
  Utf8,
};

// Appends the UTF-8 `text` to `out`: & < > " as entity references, and a
// "?" for each character that no XML 1.0 document may hold.
void AppendXmlText(std::string& out, std::string_view text, TXmlEncoding encoding);

}  // namespace vectrail
