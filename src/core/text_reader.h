// Line-by-line reading of a text file of any size. A line ends at LF or at
// CR LF (the line end is not part of the line); every other byte is kept as
// it is, and a line is read whole however long it is. The file is read in
// large blocks, never one system call per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vectrail {

class TTextReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;

  // Opens the file; throws TIoError when it cannot be opened.
  explicit TTextReader(std::string path,
                       std::size_t bufferSize = kDefaultBufferSize);
  TTextReader(const TTextReader&) = delete;
  TTextReader& operator=(const TTextReader&) = delete;

  // Reads the next line. Returns false at the end of the input, when no
  // byte is left. The view stays valid until the next call. Throws TIoError
  // on a read failure.
  bool ReadLine(std::string_view& line);

  // The first bytes of what is still unread (up to `count`, fewer at the end
  // of the file), without consuming them.
  std::string_view Peek(std::size_t count);

  const std::string& Path() const noexcept { return path_; }

  // The size of the input as it was when opened (0 when it has none, as a
  // pipe), and how much of it the lines read so far took: the share read.
  std::uint64_t TotalBytes() const noexcept { return totalBytes_; }
  std::uint64_t BytesConsumed() const noexcept {
    return bytesFromFile_ - (end_ - begin_);
  }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
  };

  // Moves the unread bytes to the front and reads more after them. Returns
  // false when the file had nothing more.
  bool Refill();

  std::string path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte read from the file
  bool atEof_ = false;
  std::uint64_t totalBytes_ = 0;
  std::uint64_t bytesFromFile_ = 0;
  std::string longLine_;   // holds a line that does not fit the buffer
};

}  // namespace vectrail
