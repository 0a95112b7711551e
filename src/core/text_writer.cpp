#include "core/text_writer.h"

namespace vectrail {

namespace {

constexpr std::size_t kComposedLineRoom = 4096;

}  // namespace

TTextWriter::TTextWriter(TTemporaryFile& file, std::size_t bufferSize)
    : file_(&file), bufferSize_(bufferSize == 0 ? 1 : bufferSize) {
  // A composed line may take the buffer past its size before it is written.
  buffer_.reserve(bufferSize_ + kComposedLineRoom);
}

void TTextWriter::Write(std::string_view bytes) {
  if (file_ == nullptr) {
    buffer_.append(bytes);
    return;
  }
  if (bytes.size() >= bufferSize_ / 4) {
    Flush();
    file_->Write(bytes);  // a block large enough of its own: no copy
    return;
  }
  if (buffer_.size() + bytes.size() > bufferSize_) Flush();
  buffer_.append(bytes);
}

void TTextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write(kLineEnd);
}

void TTextWriter::Flush() {
  if (file_ == nullptr || buffer_.empty()) return;
  file_->Write(buffer_);
  buffer_.clear();
}

void TTextWriter::Close() { Flush(); }

}  // namespace vectrail
