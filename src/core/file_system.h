// The operating-system calls through which every file is read and written.
// The program uses the system's own; a test puts in one that records the
// calls or makes one fail, where the real fault is hard to bring about (a
// full disk, a directory that root may write all the same).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vectrail {

class TFileSystem {
 public:
  virtual ~TFileSystem() = default;

  // Each does what the POSIX call of the same name does, and sets errno the
  // same way. Calls may come from two threads at once: a large temporary
  // file is flushed on a thread of its own while it is written.
  virtual int Open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t Read(int descriptor, char* buffer, std::size_t size) = 0;
  virtual ssize_t Write(int descriptor, const char* bytes, std::size_t size) = 0;
  virtual int Fstat(int descriptor, struct stat& status) = 0;
  // Moves the descriptor to `offset` bytes from the file's start; the
  // offset, or -1 with errno set.
  virtual std::int64_t Seek(int descriptor, std::int64_t offset) = 0;
  virtual int Stat(const std::string& path, struct stat& status) = 0;
  virtual int Fchmod(int descriptor, mode_t mode) = 0;
  virtual int Fdatasync(int descriptor) = 0;
  virtual int Fsync(int descriptor) = 0;
  virtual int Close(int descriptor) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;
};

// The calls of the running system.
TFileSystem& SystemFileSystem();

// Whether what Stat or Fstat described is a directory: the one place that
// tells one, for a drawing that is a folder, an output that is one, and the
// window's start folder alike.
bool IsDirectory(const struct stat& status);

// Whether `path` names a directory (through links); false for an empty path
// and for one that names nothing.
bool IsDirectory(const std::string& path, TFileSystem& fileSystem = SystemFileSystem());

}  // namespace vectrail
