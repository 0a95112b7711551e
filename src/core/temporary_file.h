// A file written beside its final place and moved there only once it is
// complete: a failed run leaves no half-written file, and a file of an
// earlier run stays as it was until the new one replaces it.
#pragma once

#include <string>

namespace vectrail {

class TTemporaryFile {
 public:
  // Creates a new, empty file with a unique name in the directory of
  // `finalPath`. Throws TIoError naming `finalPath` when it cannot.
  explicit TTemporaryFile(std::string finalPath);
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  // Removes the file unless it was committed.
  ~TTemporaryFile();

  const std::string& Path() const noexcept { return path_; }
  const std::string& FinalPath() const noexcept { return finalPath_; }

  // Moves the file to its final path, replacing what is there. Throws
  // TIoError naming the final path when it cannot.
  void Commit();

 private:
  std::string finalPath_;
  std::string path_;
  bool committed_ = false;
};

}  // namespace vectrail
