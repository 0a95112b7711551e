/*
 * Hands out lines as views into one buffer that is refilled from a file, or straight into the
 * caller's bytes. begin_ and end_ bound the unread bytes; ReadLine searches them for LF and calls
 * Refill when there is none. Only a line that outgrows the buffer is gathered in longLine_. Since
 * refilling moves the unread bytes, a view is good only until the next ReadLine or Peek.
 */
#include "core/text_reader.h"

#include <cerrno>
#include <cstring>

#include "core/io_error.h"
#include "core/open_flags.h"

namespace vectrail {

namespace {

std::string_view WithoutTrailingCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

TTextReader::TTextReader(std::string path, std::size_t bufferSize, TFileSystem& fileSystem)
    : path_(std::move(path)),
      fileSystem_(&fileSystem),
      capacity_(bufferSize < 2 ? 2 : bufferSize) {
  buffer_.reset(new char[capacity_]);
  data_ = buffer_.get();
  descriptor_ = fileSystem_->Open(path_, O_RDONLY | O_CLOEXEC, 0);
  if (descriptor_ < 0) throw TIoError::FromErrno(path_, errno);
  struct stat status {};
  if (fileSystem_->Fstat(descriptor_, status) != 0) {
    // Close may change errno, so it is saved first. The destructor does not run when a constructor
    // throws, so the descriptor has to be closed here.
    const int error = errno;
    fileSystem_->Close(descriptor_);
    throw TIoError::FromErrno(path_, error);
  }
  // A directory opens like a file; tell it at once, not at the first read.
  if (IsDirectory(status)) {
    fileSystem_->Close(descriptor_);
    throw TIoError::FromErrno(path_, EISDIR);
  }
  if (S_ISREG(status.st_mode)) totalBytes_ = static_cast<std::uint64_t>(status.st_size);
}

// atEnd_ is set from the start, so Refill returns before it could touch the null fileSystem_ or
// the missing buffer.
TTextReader::TTextReader(std::string_view bytes, std::string name)
    : path_(std::move(name)),
      // An empty view may hold no pointer; memchr wants one all the same.
      data_(bytes.empty() ? "" : bytes.data()),
      capacity_(bytes.size()),
      end_(bytes.size()),
      atEnd_(true),
      totalBytes_(bytes.size()),
      bytesReceived_(bytes.size()) {}

TTextReader TTextReader::FromBytes(std::string_view bytes, std::string name) {
  return TTextReader(bytes, std::move(name));
}

TTextReader::~TTextReader() {
  // Nothing was written through it: closing cannot lose anything.
  if (descriptor_ >= 0) fileSystem_->Close(descriptor_);
}

// Callers must leave room, by unread bytes fewer than capacity_: a read into no space returns 0
// and would pass for the end of the input.
bool TTextReader::Refill() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  ssize_t got = 0;
  do {
    got = fileSystem_->Read(descriptor_, buffer_.get() + end_, capacity_ - end_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw TIoError::FromErrno(path_, errno);
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  bytesReceived_ += static_cast<std::uint64_t>(got);
  return true;
}

bool TTextReader::ReadLine(std::string_view& line) {
  longLine_.clear();
  bool spilled = false;
  for (;;) {
    const char* start = data_ + begin_;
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
      // The CR is looked for only after joining, as it may have ended the previous block. With a
      // capacity of 4, "abcdefg" CR LF arrives as "abcd", "efg" CR and LF.
      line = WithoutTrailingCr(longLine_);
      return true;
    }
    // Bytes in memory fill their capacity from the outset; testing atEnd_ spares them this copy.
    if (!atEnd_ && available == capacity_) {
      // The buffer holds part of one line only: keep it aside and go on.
      longLine_.append(start, available);
      spilled = true;
      begin_ = end_ = 0;
    }
    if (!Refill()) {
      // The end: what is left is the last line, ended by the input itself.
      const std::size_t rest = end_ - begin_;
      // An input that ends just as a full buffer was set aside leaves no rest, yet the spilled
      // line must still be returned.
      if (rest == 0 && !spilled) return false;
      begin_ = end_;
      if (!spilled) {
        // No LF follows, so a CR at the very end belongs to the line and stays.
        line = std::string_view(data_ + end_ - rest, rest);
        return true;
      }
      longLine_.append(data_ + end_ - rest, rest);
      line = longLine_;
      return true;
    }
  }
}

std::string_view TTextReader::Peek(std::size_t count) {
  // Asking for more than fits would leave Refill without room.
  if (count > capacity_) count = capacity_;
  while (end_ - begin_ < count && Refill()) {
  }
  const std::size_t available = end_ - begin_;
  return std::string_view(data_ + begin_, available < count ? available : count);
}

}  // namespace vectrail
