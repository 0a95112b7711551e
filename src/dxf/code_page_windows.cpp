/*
 * Decodes a Windows code page to UTF-8 by way of UTF-16, through the system's converter. Open
 * checks the number and makes the decoder; the decoder tries a text whole and goes through it by
 * characters only when that fails.
 */
#include <windows.h>

#include <charconv>

#include "core/wide_text_windows.h"
#include "dxf/code_page.h"

namespace vectrail {

namespace {

class TWindowsCodePageDecoder final : public TCodePageDecoder {
 public:
  explicit TWindowsCodePageDecoder(UINT codePage) : codePage_(codePage) {}

  void AppendAsUtf8(std::string_view text, std::string& out) override {
    // A failed piece appends nothing, so the loop can start again from the first byte without
    // doubling text.
    if (AppendPiece(text, out)) return;
    // Character by character, so that an invalid byte costs only itself.
    while (!text.empty()) {
      // A lead byte at the very end has no partner and is tried alone.
      const std::size_t length =
          text.size() > 1 && IsDBCSLeadByteEx(codePage_, static_cast<BYTE>(text[0])) ? 2 : 1;
      if (AppendPiece(text.substr(0, length), out)) {
        text.remove_prefix(length);
      } else {
        // Only the first byte of a bad pair is given up; the second is tried again as the start of
        // a character.
        AppendWindows1252AsUtf8(text.substr(0, 1), out);
        text.remove_prefix(1);
      }
    }
  }

 private:
  // Appends `piece` and returns true when all of it is valid.
  bool AppendPiece(std::string_view piece, std::string& out) const {
    const int size = static_cast<int>(piece.size());
    // The first call only measures, and fails on an invalid byte because of the flag; an empty
    // piece yields false as well.
    const int length =
        MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, piece.data(), size, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, piece.data(), size, wide.data(),
                        length);
    out += Utf8FromWide(wide);
    return true;
  }

  UINT codePage_;
};

}  // namespace

std::unique_ptr<TCodePageDecoder> TCodePageDecoder::Open(std::string_view number) {
  UINT codePage = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), codePage);
  // The whole text must be a number: "1250x" stops before its end and is refused.
  if (error != std::errc{} || end != number.data() + number.size()) return nullptr;
  if (!IsValidCodePage(codePage)) return nullptr;
  return std::make_unique<TWindowsCodePageDecoder>(codePage);
}

}  // namespace vectrail
