// Conversion of single-byte and multi-byte Windows code pages to UTF-8:
// Windows-1252, the code page of German drawings, by its own table; every
// other code page through the system's converter: the C library's iconv on
// POSIX (code_page_posix.cpp), MultiByteToWideChar on Windows
// (code_page_windows.cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vectrail {

// Appends `text`, read as Windows-1252, in UTF-8. The five bytes that
// Windows-1252 leaves undefined stand for the C1 controls of the same value.
void AppendWindows1252AsUtf8(std::string_view text, std::string& out);

class TCodePageDecoder {
 public:
  // A decoder from the Windows code page numbered `number` (e.g. "1250"),
  // or nullptr when the system does not know it.
  static std::unique_ptr<TCodePageDecoder> Open(std::string_view number);

  virtual ~TCodePageDecoder() = default;

  // Appends `text` in UTF-8. A byte that is not valid in the code page is
  // taken as a Windows-1252 character, so that no text is lost.
  virtual void AppendAsUtf8(std::string_view text, std::string& out) = 0;
};

}  // namespace vectrail
