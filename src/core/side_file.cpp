/*
 * Holds text back in a temporary file and later copies it into the output, whole or part by part.
 * The writer buffers in front of that file, so both copying methods flush it before they open the
 * file a second time, for reading. Nothing here commits the file, so its own destructor removes
 * it. Errors carry the output's path rather than the temporary name.
 */
#include "core/side_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "core/io_error.h"
#include "core/open_flags.h"

namespace vectrail {

namespace {

constexpr std::size_t kCopyBlockSize = std::size_t{1} << 20;

// Closes the descriptor however the copy ends.
class TDescriptor {
 public:
  TDescriptor(TFileSystem& fileSystem, int descriptor)
      : fileSystem_(fileSystem), descriptor_(descriptor) {}
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  ~TDescriptor() {
    if (descriptor_ >= 0) fileSystem_.Close(descriptor_);
  }
  int Get() const noexcept { return descriptor_; }

 private:
  TFileSystem& fileSystem_;
  int descriptor_;
};

}  // namespace

// file_ is declared before writer_, so it exists when the writer takes hold of it and is destroyed
// after it.
TSideFile::TSideFile(const std::string& outputPath, TFileSystem& fileSystem)
    : fileSystem_(fileSystem), file_(outputPath, fileSystem), writer_(file_) {}

// This body runs before the members are destroyed, so the read descriptor is closed before file_
// unlinks the file.
TSideFile::~TSideFile() {
  if (reading_ >= 0) fileSystem_.Close(reading_);
}

void TSideFile::AppendPart(TTextWriter& output, std::uint64_t offset, std::uint64_t length) {
  // Only the first part flushes the writer; later parts reuse the open descriptor.
  if (reading_ < 0) {
    writer_.Close();
    reading_ = fileSystem_.Open(file_.Path(), O_RDONLY | O_CLOEXEC, 0);
    if (reading_ < 0) throw TIoError::FromErrno(file_.FinalPath(), errno);
  }
  if (fileSystem_.Seek(reading_, static_cast<std::int64_t>(offset)) < 0)
    throw TIoError::FromErrno(file_.FinalPath(), errno);
  char block[1 << 16];
  // A part of 100000 bytes is asked for as 65536 and then 34464; a short read just adds a round.
  while (length > 0) {
    const ssize_t count = fileSystem_.Read(
        reading_, block,
        static_cast<std::size_t>(std::min<std::uint64_t>(length, sizeof block)));
    if (count < 0) {
      if (errno == EINTR) continue;
      throw TIoError::FromErrno(file_.FinalPath(), errno);
    }
    // The part was written, so it is there: a shorter file was cut behind our back.
    if (count == 0) throw TIoError::FromErrno(file_.FinalPath(), EIO);
    output.Write(std::string_view(block, static_cast<std::size_t>(count)));
    length -= static_cast<std::uint64_t>(count);
  }
}

void TSideFile::AppendTo(TTextWriter& output) {
  writer_.Close();
  const TDescriptor input(fileSystem_, fileSystem_.Open(file_.Path(), O_RDONLY | O_CLOEXEC, 0));
  if (input.Get() < 0) throw TIoError::FromErrno(file_.FinalPath(), errno);
  const std::unique_ptr<char[]> block(new char[kCopyBlockSize]);
  for (;;) {
    const ssize_t count = fileSystem_.Read(input.Get(), block.get(), kCopyBlockSize);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw TIoError::FromErrno(file_.FinalPath(), errno);
    }
    // With no length to meet, the end of the file is the normal way out here.
    if (count == 0) return;
    output.Write(std::string_view(block.get(), static_cast<std::size_t>(count)));
  }
}

}  // namespace vectrail
