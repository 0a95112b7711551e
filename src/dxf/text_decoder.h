// Decoding of a drawing's texts into UTF-8, the program's one text encoding
// in memory. Drawings of AutoCAD 2007 and later ($ACADVER AC1021 and up) are
// UTF-8; earlier ones use the code page of $DWGCODEPAGE (ANSI_1252 when it
// is absent) and write other characters as \U+XXXX escapes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dxf/code_page.h"

namespace vectrail {

class TDrawingTextDecoder {
 public:
  // `acadVersion` and `codePage` are the values of $ACADVER and
  // $DWGCODEPAGE, empty when the drawing has none. A code page ANSI_n is
  // read as Windows code page n; one the system does not know, or of
  // another form, is read as ANSI_1252.
  TDrawingTextDecoder(std::string_view acadVersion, std::string_view codePage);

  // `text` in UTF-8 with its \U+XXXX escapes resolved. A text that is
  // valid UTF-8 is taken as such in every drawing: GDAL writes UTF-8 under
  // a header that declares ANSI_1252, and a Windows-1252 text is valid
  // UTF-8 only in letter pairs like "Ã¤" that no drawing names a layer with.
  // A text that is not valid UTF-8 is read in the code page, Windows-1252
  // for a UTF-8 drawing.
  std::string Decode(std::string_view text);

 private:
  void AppendAsUtf8(std::string_view text, std::string& out);

  std::unique_ptr<TCodePageDecoder> codePage_;  // null: Windows-1252
};

}  // namespace vectrail
