/*
 * Compares two paths by file identity; a first path without one matches nothing.
 */
#include "core/file_identity.h"

namespace vectrail {

bool IsSameFile(const std::string& first, const std::string& second) {
  const std::optional<TFileIdentity> identity = IdentityOfFile(first);
  return identity && identity == IdentityOfFile(second);
}

}  // namespace vectrail
