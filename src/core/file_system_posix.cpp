/*
 * Forwards each file operation to the system call behind it and returns the result unchanged, with
 * errno left for the caller to read. Nothing is retried or completed here: a read or write may
 * move fewer bytes than asked, or stop with EINTR, and the caller sees just that. The object has
 * no fields, so threads can share it without a lock.
 */
#include "core/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vectrail {

namespace {

class TSystemFileSystem final : public TFileSystem {
 public:
  int Open(const std::string& path, int flags, mode_t mode) override {
    return ::open(path.c_str(), flags, mode);
  }
  ssize_t Read(int descriptor, char* buffer, std::size_t size) override {
    return ::read(descriptor, buffer, size);
  }
  ssize_t Write(int descriptor, const char* bytes, std::size_t size) override {
    return ::write(descriptor, bytes, size);
  }
  std::int64_t Seek(int descriptor, std::int64_t offset) override {
    return ::lseek(descriptor, static_cast<off_t>(offset), SEEK_SET);
  }
  int Fstat(int descriptor, struct stat& status) override {
    return ::fstat(descriptor, &status);
  }
  int Stat(const std::string& path, struct stat& status) override {
    return ::stat(path.c_str(), &status);
  }
  int Fchmod(int descriptor, mode_t mode) override { return ::fchmod(descriptor, mode); }
  int Fdatasync(int descriptor) override { return ::fdatasync(descriptor); }
  int Fsync(int descriptor) override { return ::fsync(descriptor); }
  int Close(int descriptor) override { return ::close(descriptor); }
  int Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str());
  }
  int Unlink(const std::string& path) override { return ::unlink(path.c_str()); }
};

}  // namespace

TFileSystem& SystemFileSystem() {
  // Built on the first call, which C++ guards against concurrent entry; later calls return the
  // same object.
  static TSystemFileSystem system;
  return system;
}

}  // namespace vectrail
