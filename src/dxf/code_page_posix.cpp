#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "dxf/code_page.h"

namespace vectrail {

namespace {

// Room for the UTF-8 of one chunk of input: at most four bytes per byte.
constexpr std::size_t kUtf8BytesPerByte = 4;

class TIconvDecoder final : public TCodePageDecoder {
 public:
  explicit TIconvDecoder(iconv_t converter) : converter_(converter) {}
  ~TIconvDecoder() override { iconv_close(converter_); }
  TIconvDecoder(const TIconvDecoder&) = delete;
  TIconvDecoder& operator=(const TIconvDecoder&) = delete;

  void AppendAsUtf8(std::string_view text, std::string& out) override;

 private:
  iconv_t converter_;
};

void TIconvDecoder::AppendAsUtf8(std::string_view text, std::string& out) {
  if (text.empty()) return;
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // initial shift state
  std::string chunk(text.size() * kUtf8BytesPerByte, '\0');
  // The converters of CP1255 and CP1258 hold a letter back until they see
  // whether an accent follows to join it: flushing gives it out.
  const auto flush = [&] {
    char* outPos = chunk.data();
    std::size_t outLeft = chunk.size();
    iconv(converter_, nullptr, nullptr, &outPos, &outLeft);
    out.append(chunk.data(), static_cast<std::size_t>(outPos - chunk.data()));
  };
  char* in = const_cast<char*>(text.data());  // iconv's signature; not written
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPos = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t done = iconv(converter_, &in, &inLeft, &outPos, &outLeft);
    out.append(chunk.data(), static_cast<std::size_t>(outPos - chunk.data()));
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or truncated sequence: keep its first byte and go on.
    flush();
    AppendWindows1252AsUtf8(std::string_view(in, 1), out);
    ++in;
    --inLeft;
  }
  flush();
}

}  // namespace

// iconv names the Windows code pages CPn.
std::unique_ptr<TCodePageDecoder> TCodePageDecoder::Open(std::string_view number) {
  const iconv_t converter = iconv_open("UTF-8", ("CP" + std::string(number)).c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::make_unique<TIconvDecoder>(converter);
}

}  // namespace vectrail
