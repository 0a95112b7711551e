#include "core/early_sync.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "core/io_error.h"
#include "core/temporary_file.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

// The system's calls, but flushes are counted and the first `failures` of
// them fail with EIO. Safe on two threads, as the early flushes need.
class TFlushCountingFileSystem final : public TFileSystem {
 public:
  explicit TFlushCountingFileSystem(int failures = 0) : failures_(failures) {}

  std::atomic<int> Flushes{0};

  int Open(const std::string& path, int flags, mode_t mode) override {
    return system_.Open(path, flags, mode);
  }
  ssize_t Read(int descriptor, char* buffer, std::size_t size) override {
    return system_.Read(descriptor, buffer, size);
  }
  std::int64_t Seek(int descriptor, std::int64_t offset) override {
    return system_.Seek(descriptor, offset);
  }
  ssize_t Write(int descriptor, const char* bytes, std::size_t size) override {
    return system_.Write(descriptor, bytes, size);
  }
  int Fstat(int descriptor, struct stat& status) override {
    return system_.Fstat(descriptor, status);
  }
  int Stat(const std::string& path, struct stat& status) override {
    return system_.Stat(path, status);
  }
  int Fchmod(int descriptor, mode_t mode) override { return system_.Fchmod(descriptor, mode); }
  int Fdatasync(int descriptor) override {
    if (Flushes++ < failures_) {
      errno = EIO;
      return -1;
    }
    return system_.Fdatasync(descriptor);
  }
  int Fsync(int descriptor) override { return system_.Fsync(descriptor); }
  int Close(int descriptor) override { return system_.Close(descriptor); }
  int Rename(const std::string& from, const std::string& to) override {
    return system_.Rename(from, to);
  }
  int Unlink(const std::string& path) override { return system_.Unlink(path); }

 private:
  TFileSystem& system_ = SystemFileSystem();
  const int failures_;
};

TEST(EarlySync, FlushesOnlyOnceAnIntervalIsWritten) {
  const TempDir dir;
  TFlushCountingFileSystem fileSystem;
  const int descriptor = fileSystem.Open(dir.File("plan.gpx"), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(descriptor, 0);
  {
    TEarlySync sync(fileSystem, descriptor, 100);
    sync.Written(60);
    sync.Written(39);
    EXPECT_EQ(sync.Stop(), 0);
  }
  EXPECT_EQ(fileSystem.Flushes, 0);
  {
    TEarlySync sync(fileSystem, descriptor, 100);
    sync.Written(60);
    sync.Written(40);
    sync.Written(250);
    EXPECT_EQ(sync.Stop(), 0);  // a flush asked for is done before the stop
  }
  EXPECT_GE(fileSystem.Flushes, 1);
  fileSystem.Close(descriptor);
}

TEST(EarlySync, StopTellsTheFirstFailedFlush) {
  TFlushCountingFileSystem fileSystem(1);
  TEarlySync sync(fileSystem, -1, 10);
  sync.Written(10);
  EXPECT_EQ(sync.Stop(), EIO);
  sync.Written(10);  // after the stop: no flush any more
  EXPECT_EQ(fileSystem.Flushes, 1);
}

// A failed early flush may have lost data that the last flush cannot tell
// of: the commit fails, and the earlier output stays.
TEST(EarlySync, CommitFailsAfterAFailedEarlyFlush) {
  TempDir dir;
  dir.Write("plan.gpx", "earlier run");
  TFlushCountingFileSystem fileSystem(1);
  TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
  const std::string block(std::size_t{1} << 20, 'x');
  for (int i = 0; i < 40; ++i) file.Write(block);  // beyond one interval
  try {
    file.Commit();
    ADD_FAILURE() << "the commit succeeded";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Reason(), "Input/output error");
  }
  EXPECT_EQ(ReadFileBytes(dir.File("plan.gpx")), "earlier run");
}

}  // namespace
}  // namespace vectrail
