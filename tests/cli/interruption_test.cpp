// RunCli interrupted at chosen moments of a run of three drawings, the
// request made by the file system the run goes through, as a signal
// handler or a console handler would make it at that moment.
#include "cli/interruption.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "core/paths.h"
#include "support/line_drawing.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

constexpr const char* kOlderOutput = "the output of an earlier run\n";

// The system's calls; right before the call `call` on a file whose name
// starts with `prefix` (the first such call only), the run is interrupted.
class TInterruptingFileSystem final : public TFileSystem {
 public:
  TInterruptingFileSystem(std::string call, std::string prefix)
      : call_(std::move(call)), prefix_(std::move(prefix)) {}

  TInterruption* Interruption = nullptr;

  int Open(const std::string& path, int flags, mode_t mode) override {
    Before("open", path);
    const int descriptor = system_.Open(path, flags, mode);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (descriptor >= 0) names_[descriptor] = path;
    return descriptor;
  }
  ssize_t Read(int descriptor, char* buffer, std::size_t size) override {
    return system_.Read(descriptor, buffer, size);
  }
  ssize_t Write(int descriptor, const char* bytes, std::size_t size) override {
    return system_.Write(descriptor, bytes, size);
  }
  int Fstat(int descriptor, struct stat& status) override {
    return system_.Fstat(descriptor, status);
  }
  std::int64_t Seek(int descriptor, std::int64_t offset) override {
    return system_.Seek(descriptor, offset);
  }
  int Stat(const std::string& path, struct stat& status) override {
    return system_.Stat(path, status);
  }
  int Fchmod(int descriptor, mode_t mode) override { return system_.Fchmod(descriptor, mode); }
  int Fdatasync(int descriptor) override {
    Before("fdatasync", NameOf(descriptor));
    return system_.Fdatasync(descriptor);
  }
  int Fsync(int descriptor) override { return system_.Fsync(descriptor); }
  int Close(int descriptor) override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      names_.erase(descriptor);
    }
    return system_.Close(descriptor);
  }
  int Rename(const std::string& from, const std::string& to) override {
    Before("rename", from);
    return system_.Rename(from, to);
  }
  int Unlink(const std::string& path) override { return system_.Unlink(path); }

 private:
  // Calls come from the run's threads too: a temporary file is flushed on
  // a thread of its own.
  std::string NameOf(int descriptor) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return names_[descriptor];
  }
  void Before(const std::string& call, const std::string& path) {
    if (call != call_ || !ExtractFileName(path).starts_with(prefix_) || done_.exchange(true))
      return;
    Interruption->Request(130);
  }

  TFileSystem& system_ = SystemFileSystem();
  std::string call_, prefix_;
  std::atomic<bool> done_ = false;
  std::mutex mutex_;
  std::map<int, std::string> names_;
};

std::set<std::string> FileNames(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.insert(entry.path().filename().string());
  return names;
}

struct TMomentCase {
  const char* Moment;
  // The call, and the start of the file name, before which the request
  // comes; no call: before the run.
  const char* Call;
  const char* Prefix;
  // The drawings whose output is written; the drawing that is named
  // interrupted (none: none is) and how many come after it.
  std::set<std::string> Converted;
  std::string Interrupted;
  std::string After;
};

// KML: the output has a side file beside it until the end.
TEST(Interruption, GivesUpTheDrawingInProgressAndBeginsNoOther) {
  const TMomentCase cases[] = {
      {"before the run", "", "", {}, "a.dxf", " of it, nor of the 2 drawings after it"},
      {"while b.kml is written",
       "open",
       "b.kml.",
       {"a"},
       "b.dxf",
       " of it, nor of the drawing after it"},
      {"while b.kml is flushed, before it replaces the older one",
       "fdatasync",
       "b.kml.",
       {"a"},
       "b.dxf",
       " of it, nor of the drawing after it"},
      {"while the last drawing's output is put in place",
       "rename",
       "c.kml.",
       {"a", "b", "c"},
       "",
       ""},
  };
  for (const TMomentCase& test : cases) {
    SCOPED_TRACE(test.Moment);
    TempDir dir;
    std::vector<std::string> arguments = {"-f", "kml"};
    for (const char* name : {"a", "b", "c"})
      arguments.push_back(dir.Write(std::string(name) + ".dxf", testing::kLineDrawing));
    dir.Write("b.kml", kOlderOutput);
    TInterruptingFileSystem fileSystem(test.Call, test.Prefix);
    TInterruption interruption(fileSystem);
    fileSystem.Interruption = &interruption;
    if (*test.Call == '\0') interruption.Request(130);

    std::ostringstream out, err;
    const int exitCode = RunCli(arguments, out, err, false, &interruption);
    EXPECT_EQ(exitCode, 130);
    std::string expectedOut, expectedErr;
    std::set<std::string> expectedFiles = {"a.dxf", "b.dxf", "c.dxf", "b.kml"};
    for (const std::string& name : test.Converted) {
      expectedOut += dir.File(name + ".dxf") + ": " + testing::kReadyOneLine + "\n";
      expectedFiles.insert(name + ".kml");
    }
    if (!test.Interrupted.empty())
      expectedErr = dir.File(test.Interrupted) +
                    ": Conversion interrupted; nothing was written" + test.After + ".\n";
    EXPECT_EQ(out.str(), expectedOut);
    EXPECT_EQ(err.str(), expectedErr);
    EXPECT_EQ(FileNames(dir), expectedFiles);
    if (!test.Converted.contains("b")) {
      EXPECT_EQ(ReadFileBytes(dir.File("b.kml")), kOlderOutput);
    }
  }
}

}  // namespace
}  // namespace vectrail
