#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "core/file_system.h"
#include "core/open_flags.h"
#include "core/paths.h"
#include "core/wide_text_windows.h"

namespace vectrail {

namespace {

// errno for the Win32 errors of a move or a flush.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_INVALID_HANDLE: return EBADF;
    default: return EIO;
  }
}

int FlushDescriptor(int descriptor) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (FlushFileBuffers(handle)) return 0;
  errno = ErrnoOf(GetLastError());
  return -1;
}

// The fields of `status` that the program reads, from the 64-bit call.
void CopyStatus(const struct _stat64& wide, struct stat& status) {
  status = {};
  status.st_mode = wide.st_mode;
  status.st_size = static_cast<decltype(status.st_size)>(wide.st_size);
  status.st_mtime = wide.st_mtime;
}

DWORD AttributesOf(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES
                      : GetFileAttributesW(WideFromUtf8(path).c_str());
}

bool IsFile(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

class TWindowsFileSystem final : public TFileSystem {
 public:
  // Always binary: in text mode every "\n" written would become "\r\n".
  int Open(const std::string& path, int flags, mode_t mode) override {
    const int descriptor = ::_wopen(WideFromUtf8(path).c_str(), flags | O_BINARY, mode);
    // The C library refuses a directory as "Permission denied", and a path
    // through a file as "No such file or directory"; the user is told what
    // POSIX tells.
    if (descriptor < 0 && errno == EACCES && IsDirectory(path, *this)) errno = EISDIR;
    if (descriptor < 0 && errno == ENOENT && IsFile(ExtractFileDir(path))) errno = ENOTDIR;
    return descriptor;
  }
  ssize_t Read(int descriptor, char* buffer, std::size_t size) override {
    return ::_read(descriptor, buffer, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
  }
  ssize_t Write(int descriptor, const char* bytes, std::size_t size) override {
    return ::_write(descriptor, bytes, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
  }
  std::int64_t Seek(int descriptor, std::int64_t offset) override {
    return ::_lseeki64(descriptor, offset, SEEK_SET);
  }
  int Fstat(int descriptor, struct stat& status) override {
    struct _stat64 wide {};
    if (::_fstat64(descriptor, &wide) != 0) return -1;
    CopyStatus(wide, status);
    return 0;
  }
  int Stat(const std::string& path, struct stat& status) override {
    struct _stat64 wide {};
    if (::_wstat64(WideFromUtf8(path).c_str(), &wide) != 0) return -1;
    CopyStatus(wide, status);
    return 0;
  }
  // A new file takes the access rights of its folder: nothing to copy.
  int Fchmod(int /*descriptor*/, mode_t /*mode*/) override { return 0; }
  int Fdatasync(int descriptor) override { return FlushDescriptor(descriptor); }
  int Fsync(int descriptor) override { return FlushDescriptor(descriptor); }
  int Close(int descriptor) override { return ::_close(descriptor); }
  // The C library's rename refuses to replace a file; the write-through
  // makes the move durable, as the flush of the directory does on POSIX.
  int Rename(const std::string& from, const std::string& to) override {
    if (MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return 0;
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  int Unlink(const std::string& path) override {
    return ::_wunlink(WideFromUtf8(path).c_str());
  }
};

}  // namespace

TFileSystem& SystemFileSystem() {
  static TWindowsFileSystem system;
  return system;
}

}  // namespace vectrail
