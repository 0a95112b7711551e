// Buffered writing of a text file whose lines end with CR LF. Every write,
// flush and close failure is raised as TIoError.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vectrail {

class TTextWriter {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;
  static constexpr std::string_view kLineEnd = "\r\n";

  // Creates the file, truncating an existing one; throws TIoError on failure.
  explicit TTextWriter(std::string path,
                       std::size_t bufferSize = kDefaultBufferSize);
  TTextWriter(const TTextWriter&) = delete;
  TTextWriter& operator=(const TTextWriter&) = delete;
  // Closes a file that was not closed explicitly, without reporting errors:
  // a caller that cares about the outcome calls Close().
  ~TTextWriter();

  void Write(std::string_view bytes);
  void WriteLine(std::string_view text);
  // Writes out the buffer and closes the file.
  void Close();

  const std::string& Path() const noexcept { return path_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
  };

  void Flush();

  std::string path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string buffer_;
  std::size_t bufferSize_;
};

}  // namespace vectrail
