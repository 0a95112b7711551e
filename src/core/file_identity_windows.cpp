#include <windows.h>

#include "core/file_identity.h"
#include "core/wide_text_windows.h"

namespace vectrail {

// stat's st_ino is always 0 on Windows: the volume and the file index of the
// open file tell files apart instead.
std::optional<TFileIdentity> IdentityOfFile(const std::string& path) {
  // No access asked for, only the attributes; backup semantics opens
  // directories too.
  const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return TFileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace vectrail
