/*
 * Takes device and inode from stat, which follows links, so a link and its target give equal
 * identities.
 */
#include "core/file_identity.h"

#include <sys/stat.h>

namespace vectrail {

std::optional<TFileIdentity> IdentityOfFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return TFileIdentity{static_cast<std::uint64_t>(status.st_dev),
                       static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace vectrail
