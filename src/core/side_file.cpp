#include "core/side_file.h"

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

TSideFile::TSideFile(const std::string& outputPath, TFileSystem& fileSystem)
    : fileSystem_(fileSystem), file_(outputPath, fileSystem), writer_(file_) {}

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
    if (count == 0) return;
    output.Write(std::string_view(block.get(), static_cast<std::size_t>(count)));
  }
}

}  // namespace vectrail
