#include "core/temporary_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/io_error.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::TRecordingFileSystem;

std::set<std::string> FilesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.insert(entry.path().filename().string());
  return names;
}

[[maybe_unused]] mode_t PermissionsOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The data reaches the device before the new name does, and the new name
// before the run is done; nothing opens the file a second time.
TEST(TemporaryFile, CommitFlushesDataThenRenamesThenFlushesTheDirectory) {
  TempDir dir;
  dir.Write("plan.gpx", "earlier run");
  TRecordingFileSystem fileSystem(dir.Path().string());
  {
    TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
    file.Write("new ");
    file.Write("content");
    file.Commit();
  }
  std::vector<std::string> expected = {
      "stat plan.gpx",
      "open plan.gpx.~.tmp",
      "fchmod plan.gpx.~.tmp",
      "write plan.gpx.~.tmp",
      "fdatasync plan.gpx.~.tmp",
      "close plan.gpx.~.tmp",
      "rename plan.gpx.~.tmp plan.gpx",
      "open .",
      "fsync .",
      "close .",
  };
#ifdef _WIN32
  // Windows opens no directory: the move's write-through makes the name
  // durable instead.
  expected.resize(expected.size() - 2);
#endif
  EXPECT_EQ(fileSystem.Calls, expected);
  EXPECT_EQ(ReadFileBytes(dir.File("plan.gpx")), "new content");
  EXPECT_EQ(FilesIn(dir), std::set<std::string>{"plan.gpx"});
}

TEST(TemporaryFile, ReplacementKeepsTheOldFilesPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no POSIX permission bits: a new file takes its folder's";
#else
  TempDir dir;
  const std::string path = dir.Write("plan.gpx", "earlier run");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  TTemporaryFile file(path);
  file.Write("new");
  file.Commit();
  EXPECT_EQ(PermissionsOf(path), 0640u);
  EXPECT_EQ(ReadFileBytes(path), "new");
#endif
}

// A new file gets what any file the process creates gets: 0666 less the
// umask, not the 0600 of a private temporary file.
TEST(TemporaryFile, NewFileGetsTheProcessDefaultPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no POSIX permission bits: a new file takes its folder's";
#else
  TempDir dir;
  const mode_t mask = ::umask(022);
  {
    TTemporaryFile file(dir.File("plan.gpx"));
    file.Commit();
  }
  ::umask(mask);
  EXPECT_EQ(PermissionsOf(dir.File("plan.gpx")), 0644u);
#endif
}

// A file system without permissions refuses fchmod; the file is written.
TEST(TemporaryFile, RefusedPermissionsDoNotStopTheWrite) {
  TempDir dir;
  dir.Write("plan.gpx", "earlier run");
  TRecordingFileSystem fileSystem(dir.Path().string());
  fileSystem.Fail("fchmod", "plan.gpx.~.tmp", EPERM);
  TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
  file.Write("new");
  file.Commit();
  EXPECT_EQ(ReadFileBytes(dir.File("plan.gpx")), "new");
}

// Each failing step: the error names the final file, the earlier file is
// as it was, and no temporary file is left.
TEST(TemporaryFile, FailedStepLeavesTheEarlierFileAndNoTemporary) {
  struct TFaultCase {
    const char* Call;
    const char* Path;
    int Error;
    const char* Reason;
  };
  const TFaultCase cases[] = {
      {"open", "plan.gpx.~.tmp", EACCES, "Permission denied"},
      {"write", "plan.gpx.~.tmp", ENOSPC, "No space left on device"},
      {"fdatasync", "plan.gpx.~.tmp", EIO, "Input/output error"},
      {"close", "plan.gpx.~.tmp", EIO, "Input/output error"},
      {"rename", "plan.gpx.~.tmp plan.gpx", EXDEV, "Invalid cross-device link"},
  };
  for (const TFaultCase& c : cases) {
    SCOPED_TRACE(c.Call);
    TempDir dir;
    dir.Write("plan.gpx", "earlier run");
    TRecordingFileSystem fileSystem(dir.Path().string());
    fileSystem.Fail(c.Call, c.Path, c.Error);
    try {
      TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
      file.Write("new");
      file.Commit();
      ADD_FAILURE() << "no error raised";
    } catch (const TIoError& error) {
      EXPECT_EQ(error.Path(), dir.File("plan.gpx"));
      EXPECT_EQ(error.Reason(), c.Reason);
    }
    EXPECT_EQ(ReadFileBytes(dir.File("plan.gpx")), "earlier run");
    EXPECT_EQ(FilesIn(dir), std::set<std::string>{"plan.gpx"});
  }
}

TEST(TemporaryFile, FinalPathThatIsADirectoryIsRefusedAtOnce) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "plan.gpx");
  TRecordingFileSystem fileSystem(dir.Path().string());
  try {
    TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
    FAIL() << "no error raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Reason(), "Is a directory");
  }
  EXPECT_EQ(fileSystem.Calls, std::vector<std::string>{"stat plan.gpx"});
}

// A name taken already, by another run's temporary file, is passed over.
TEST(TemporaryFile, TakenNameIsPassedOver) {
  TempDir dir;
  TRecordingFileSystem fileSystem(dir.Path().string());
  fileSystem.Fail("open", "plan.gpx.~.tmp", EEXIST, 2);
  {
    TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
    file.Write("new");
    file.Commit();
  }
  EXPECT_EQ(std::vector<std::string>(fileSystem.Calls.begin(), fileSystem.Calls.begin() + 4),
            (std::vector<std::string>{"stat plan.gpx", "open plan.gpx.~.tmp",
                                      "open plan.gpx.~.tmp", "open plan.gpx.~.tmp"}));
  EXPECT_EQ(ReadFileBytes(dir.File("plan.gpx")), "new");
}

// The system's own calls: an existing output is replaced whole by the move,
// and stays as it was until then. The C library's rename on Windows refuses
// to replace a file.
TEST(TemporaryFile, CommitReplacesAnExistingFileWhole) {
  TempDir dir;
  const std::string path = dir.Write("plan.gpx", "an earlier run, longer than the new one");
  {
    TTemporaryFile file(path);
    file.Write("new");
    EXPECT_EQ(ReadFileBytes(path), "an earlier run, longer than the new one");
    EXPECT_EQ(FilesIn(dir).size(), 2u);
    file.Commit();
  }
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_EQ(FilesIn(dir), std::set<std::string>{"plan.gpx"});
}

// A run given up before the commit leaves the earlier output and no
// temporary file.
TEST(TemporaryFile, UncommittedFileLeavesTheEarlierOne) {
  TempDir dir;
  const std::string path = dir.Write("plan.gpx", "earlier run");
  {
    TTemporaryFile file(path);
    file.Write("half a new ");
  }
  EXPECT_EQ(ReadFileBytes(path), "earlier run");
  EXPECT_EQ(FilesIn(dir), std::set<std::string>{"plan.gpx"});
}

}  // namespace
}  // namespace vectrail
