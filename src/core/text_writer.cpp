#include "core/text_writer.h"

#include <cerrno>

#include "core/io_error.h"

namespace vectrail {

TTextWriter::TTextWriter(std::string path, std::size_t bufferSize)
    : path_(std::move(path)), bufferSize_(bufferSize == 0 ? 1 : bufferSize) {
  errno = 0;
  file_.reset(std::fopen(path_.c_str(), "wb"));
  if (!file_) throw TIoError::FromErrno(path_, errno);
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  buffer_.reserve(bufferSize_);
}

TTextWriter::~TTextWriter() = default;

void TTextWriter::Write(std::string_view bytes) {
  if (!file_) throw TIoError(path_, "file is closed");
  if (buffer_.size() + bytes.size() > bufferSize_) Flush();
  if (bytes.size() >= bufferSize_) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
      throw TIoError::FromErrno(path_, errno);
    return;
  }
  buffer_.append(bytes);
}

void TTextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write(kLineEnd);
}

void TTextWriter::Flush() {
  if (buffer_.empty()) return;
  errno = 0;
  const std::size_t written =
      std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get());
  if (written != buffer_.size()) throw TIoError::FromErrno(path_, errno);
  buffer_.clear();
}

void TTextWriter::Close() {
  if (!file_) return;
  Flush();
  errno = 0;
  const int result = std::fclose(file_.release());
  if (result != 0) throw TIoError::FromErrno(path_, errno);
}

}  // namespace vectrail
