// Buffered writing of text whose lines end with CR LF, into a temporary
// file or into memory. Formatting into memory and appending the bytes to a
// file writer afterwards gives the same file as writing them there at once,
// so blocks of lines can be formatted apart and joined in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/temporary_file.h"

namespace vectrail {

class TTextWriter {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;
  static constexpr std::string_view kLineEnd = "\r\n";

  // Keeps everything written in memory: see Bytes().
  TTextWriter() = default;
  // Writes into `file`, which must outlive the writer, in blocks of
  // `bufferSize` bytes. Write failures are raised as TIoError.
  explicit TTextWriter(TTemporaryFile& file, std::size_t bufferSize = kDefaultBufferSize);
  TTextWriter(const TTextWriter&) = delete;
  TTextWriter& operator=(const TTextWriter&) = delete;

  void Write(std::string_view bytes);
  void WriteLine(std::string_view text);
  // Writes the line that `compose` appends to the text it is given: the
  // line is composed in place, with no copy of its own.
  template <typename Compose>
  void ComposeLine(Compose&& compose) {
    compose(buffer_);
    buffer_ += kLineEnd;
    if (file_ != nullptr && buffer_.size() >= bufferSize_) Flush();
  }
  // Writes out what is buffered; the file's owner commits it afterwards.
  void Close();

  // Everything written so far, for a writer that keeps it in memory.
  std::string_view Bytes() const noexcept { return buffer_; }
  // Forgets it, keeping the memory for the next text.
  void Clear() noexcept { buffer_.clear(); }
  // Makes room ahead for `bytes` in memory: a text that grows step by step
  // would copy itself and touch fresh memory at every step.
  void Reserve(std::size_t bytes) { buffer_.reserve(bytes); }

 private:
  void Flush();

  TTemporaryFile* file_ = nullptr;  // null: everything stays in memory
  std::string buffer_;
  std::size_t bufferSize_ = std::string::npos;
};

}  // namespace vectrail
