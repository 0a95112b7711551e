#include "core/text_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/io_error.h"

namespace vectrail {

namespace {

std::string_view WithoutTrailingCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

TTextReader::TTextReader(std::string path, std::size_t bufferSize)
    : path_(std::move(path)), buffer_(bufferSize < 2 ? 2 : bufferSize) {
  errno = 0;
  file_.reset(std::fopen(path_.c_str(), "rb"));
  if (!file_) throw TIoError::FromErrno(path_, errno);
  // Our own buffer does the buffering; a second one would only copy.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  struct stat status {};
  if (fstat(fileno(file_.get()), &status) == 0 && S_ISREG(status.st_mode))
    totalBytes_ = static_cast<std::uint64_t>(status.st_size);
}

bool TTextReader::Refill() {
  if (atEof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t room = buffer_.size() - end_;
  errno = 0;
  const std::size_t got = std::fread(buffer_.data() + end_, 1, room, file_.get());
  if (got < room) {
    if (std::ferror(file_.get())) throw TIoError::FromErrno(path_, errno);
    atEof_ = true;
  }
  end_ += got;
  bytesFromFile_ += got;
  return got > 0;
}

bool TTextReader::ReadLine(std::string_view& line) {
  longLine_.clear();
  bool spilled = false;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const void* found = std::memchr(start, '\n', available);
    if (found != nullptr) {
      const std::size_t length = static_cast<const char*>(found) - start;
      begin_ += length + 1;
      if (!spilled) {
        line = WithoutTrailingCr(std::string_view(start, length));
        return true;
      }
      longLine_.append(start, length);
      line = WithoutTrailingCr(longLine_);
      return true;
    }
    if (available == buffer_.size()) {
      // The buffer holds part of one line only: keep it aside and go on.
      longLine_.append(start, available);
      spilled = true;
      begin_ = end_ = 0;
    }
    if (!Refill()) {
      // End of file: what is left is the last line, ended by the file itself.
      const std::size_t rest = end_ - begin_;
      if (rest == 0 && !spilled) return false;
      longLine_.append(buffer_.data() + begin_, rest);
      begin_ = end_;
      line = longLine_;
      return true;
    }
  }
}

std::string_view TTextReader::Peek(std::size_t count) {
  if (count > buffer_.size()) count = buffer_.size();
  while (end_ - begin_ < count && Refill()) {
  }
  const std::size_t available = end_ - begin_;
  return std::string_view(buffer_.data() + begin_,
                          available < count ? available : count);
}

}  // namespace vectrail
