// Conversion of single-byte and multi-byte Windows code pages to UTF-8:
// Windows-1252, the code page of German drawings, by its own table; every
// other code page through the C library's iconv.
#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

namespace vectrail {

// Appends `text`, read as Windows-1252, in UTF-8. The five bytes that
// Windows-1252 leaves undefined stand for the C1 controls of the same value.
void AppendWindows1252AsUtf8(std::string_view text, std::string& out);

class TIconvDecoder {
 public:
  // A decoder from the iconv character set `charset` (e.g. "CP1250"), or
  // nullptr when the C library does not know it.
  static std::unique_ptr<TIconvDecoder> Open(const std::string& charset);

  ~TIconvDecoder();
  TIconvDecoder(const TIconvDecoder&) = delete;
  TIconvDecoder& operator=(const TIconvDecoder&) = delete;

  // Appends `text` in UTF-8. A byte that is not valid in the code page is
  // taken as a Windows-1252 character, so that no text is lost.
  void AppendAsUtf8(std::string_view text, std::string& out);

 private:
  explicit TIconvDecoder(iconv_t converter) : converter_(converter) {}

  iconv_t converter_;
};

}  // namespace vectrail
