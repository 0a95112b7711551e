// A file written beside its final place and moved there only once it is
// complete and on the device: a failed run leaves no half-written file, and
// a file of an earlier run stays as it was until a whole new one replaces
// it, also across a crash or a power loss.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/early_sync.h"
#include "core/file_system.h"

namespace vectrail {

class TTemporaryFile {
 public:
  // Creates a new, empty file with a unique name in the directory of
  // `finalPath`, with the permissions of the file there, if any. Throws
  // TIoError naming `finalPath` when it cannot, also when `finalPath` is a
  // directory.
  explicit TTemporaryFile(std::string finalPath, TFileSystem& fileSystem = SystemFileSystem());
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  // Closes and removes the file unless it was committed.
  ~TTemporaryFile();

  const std::string& Path() const noexcept { return path_; }
  const std::string& FinalPath() const noexcept { return finalPath_; }

  // Appends `bytes`. Throws TIoError naming the final path on failure.
  void Write(std::string_view bytes);

  // Flushes the file to the device, closes it, moves it to its final path,
  // replacing what is there, and flushes the directory, so that the new
  // name survives a crash. Throws TIoError naming the final path when any
  // step before the move fails, or the move itself.
  void Commit();

 private:
  [[noreturn]] void Fail(int errorNumber) const;
  void SyncDirectory();

  TFileSystem& fileSystem_;
  std::string finalPath_;
  std::string path_;
  int descriptor_ = -1;
  bool committed_ = false;
  std::unique_ptr<TEarlySync> earlySync_;  // while the descriptor is open
};

}  // namespace vectrail
