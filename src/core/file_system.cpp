/*
 * Reads the mode bits to tell a directory; a failed Stat counts as none.
 */
#include "core/file_system.h"

namespace vectrail {

bool IsDirectory(const struct stat& status) { return S_ISDIR(status.st_mode); }

bool IsDirectory(const std::string& path, TFileSystem& fileSystem) {
  struct stat status {};
  return !path.empty() && fileSystem.Stat(path, status) == 0 && IsDirectory(status);
}

}  // namespace vectrail
