// Line-by-line reading of a text of any size, from a file or from bytes in
// memory. A line ends at LF or at CR LF (the line end is not part of the
// line); every other byte is kept as it is, and a line is read whole however
// long it is. A file is read in large blocks, never one system call per
// line; bytes in memory are read where they are, without a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace vectrail {

class TTextReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;

  // Opens the file; throws TIoError naming it when it cannot be opened or is
  // a directory.
  explicit TTextReader(std::string path, std::size_t bufferSize = kDefaultBufferSize,
                       TFileSystem& fileSystem = SystemFileSystem());
  // Reads `bytes`, which must outlive the reader; `name` stands for them
  // where a path would.
  static TTextReader FromBytes(std::string_view bytes, std::string name);

  TTextReader(const TTextReader&) = delete;
  TTextReader& operator=(const TTextReader&) = delete;
  ~TTextReader();

  // Reads the next line. Returns false at the end of the input, when no
  // byte is left. The view stays valid until the next call. Throws TIoError
  // on a read failure.
  bool ReadLine(std::string_view& line);

  // The first bytes of what is still unread (up to `count`, fewer at the end
  // of the input or beyond the buffer of a file), without consuming them.
  std::string_view Peek(std::size_t count);

  const std::string& Path() const noexcept { return path_; }

  // The size of the input as it was when opened (0 when it has none, as a
  // pipe), and how much of it the lines read so far took: the share read.
  std::uint64_t TotalBytes() const noexcept { return totalBytes_; }
  std::uint64_t BytesConsumed() const noexcept { return bytesReceived_ - (end_ - begin_); }

 private:
  TTextReader(std::string_view bytes, std::string name);

  // Moves the unread bytes to the front and reads more after them. Returns
  // false when the input had nothing more.
  bool Refill();

  std::string path_;
  TFileSystem* fileSystem_ = nullptr;  // null for bytes in memory
  int descriptor_ = -1;
  // A file's block, left uninitialized: its pages are touched only as reads
  // fill them. Unused for bytes in memory.
  std::unique_ptr<char[]> buffer_;
  const char* data_ = nullptr;  // where the bytes read so far stand
  std::size_t capacity_ = 0;    // how many bytes fit at data_
  std::size_t begin_ = 0;       // first unread byte
  std::size_t end_ = 0;         // one past the last byte read
  bool atEnd_ = false;          // nothing more to read than what is at data_
  std::uint64_t totalBytes_ = 0;
  std::uint64_t bytesReceived_ = 0;
  std::string longLine_;  // holds a line that does not fit the buffer
};

}  // namespace vectrail
