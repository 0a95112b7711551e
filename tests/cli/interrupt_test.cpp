// vectrail-cli interrupted by SIGINT, SIGTERM and SIGHUP while it converts.
// The drawing comes through a FIFO that the test writes: the run waits for
// the rest of it, with its temporary output (and side file) open, for as
// long as the test likes, so the signal always finds it in the middle.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/run_command.h"
#include "support/line_drawing.h"
#include "support/temp_dir.h"

extern char** environ;

namespace vectrail {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

constexpr const char* kOlderOutput = "the output of an earlier run\n";

// The start of a drawing of Gauss-Krüger LINEs, its ENTITIES section open:
// some hundred kilobytes, so that the run has formatted and written text
// when the signal comes.
std::string DrawingStart() {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 5000; ++i)
    text += "0\nLINE\n8\nRoads\n10\n3500" + std::to_string(100 + i % 800) +
            "\n20\n5500000\n11\n3450000\n21\n55" + std::to_string(10000 + i) + "\n";
  return text;
}

std::set<std::string> FileNames(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.insert(entry.path().filename().string());
  return names;
}

std::size_t TemporaryFiles(const TempDir& dir, const std::string& prefix) {
  std::size_t count = 0;
  for (const std::string& name : FileNames(dir))
    if (name.starts_with(prefix) && name.ends_with(".tmp")) ++count;
  return count;
}

// Far beyond what a run takes, even under a sanitizer on a loaded machine.
constexpr std::chrono::seconds kLongestWait{120};

struct TInterruptedRun {
  int ExitCode = -1;  // -1: ended by a signal
  int EndingSignal = 0;
  std::string Out;
  std::string Err;
};

// Runs vectrail-cli with `arguments`, the last of which is `fifo`; writes
// `beginning` into the FIFO, waits until `temporaryFiles` files named
// `prefix`...".tmp" are in `dir`, sends `signal`, and waits for the end.
// The FIFO stays open until then: the run cannot end by itself.
TInterruptedRun Interrupt(const std::vector<std::string>& arguments, const std::string& fifo,
                          const std::string& beginning, const TempDir& dir,
                          const std::string& prefix, std::size_t temporaryFiles, int signal) {
  TempDir scratch;
  const std::string outFile = scratch.File("stdout");
  const std::string errFile = scratch.File("stderr");
  std::vector<std::string> words = {VECTRAIL_CLI_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A test started in the background of a script inherits SIGINT ignored,
  // and the program rightly keeps what it inherits: the child gets the
  // signals' defaults, whoever started the test.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int each : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, each);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) throw std::runtime_error("cannot start vectrail-cli");

  TInterruptedRun run;
  bool ended = false;
  int status = 0;
  // Every wait is bounded: a program that never opens the drawing, never
  // makes its files or never ends fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  const auto waiting = [&] {
    if (!ended && waitpid(child, &status, WNOHANG) == child) ended = true;
    return !ended && std::chrono::steady_clock::now() < deadline;
  };
  // Waits for the program to open the drawing, which it does once the
  // drawings before it are done; until then the FIFO has no reader.
  int writing = -1;
  while (writing < 0 && waiting()) {
    writing = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writing < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (writing >= 0) {
    fcntl(writing, F_SETFL, fcntl(writing, F_GETFL) & ~O_NONBLOCK);
    for (std::string_view rest = beginning; !rest.empty();) {
      const ssize_t written = write(writing, rest.data(), rest.size());
      if (written <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    while (TemporaryFiles(dir, prefix) < temporaryFiles && waiting())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A run that ended already has nothing left to interrupt.
  EXPECT_FALSE(ended) << "vectrail-cli ended before the signal";
  EXPECT_GE(writing, 0) << "vectrail-cli did not open " << fifo;
  if (!ended) {
    kill(child, signal);
    while (waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!ended) {
      ADD_FAILURE() << "vectrail-cli did not end after the signal";
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
  }
  if (writing >= 0) close(writing);
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.EndingSignal = WTERMSIG(status);
  run.Out = ReadFileBytes(outFile);
  run.Err = ReadFileBytes(errFile);
  return run;
}

struct TSignalCase {
  const char* Name;
  int Signal;
  int ExitCode;
};

// 128 + the signal's number, as a shell reports a program the signal ended.
constexpr TSignalCase kSignals[] = {
    {"SIGINT", SIGINT, 130},
    {"SIGTERM", SIGTERM, 143},
    {"SIGHUP", SIGHUP, 129},
};

struct TFormatCase {
  const char* Name;
  std::vector<std::string> Options;
  const char* Extension;
  // The temporary output, and the side file of text that comes last.
  std::size_t TemporaryFiles;
};

const TFormatCase kFormats[] = {
    {"Gpx", {}, "gpx", 1},
    {"GpxWithWaypoints", {"--points"}, "gpx", 2},
    {"Kml", {"-f", "kml"}, "kml", 2},
    {"OsmJoined", {"-f", "osm", "--join"}, "osm", 2},
};

class Interrupted : public ::testing::TestWithParam<std::tuple<TSignalCase, TFormatCase>> {
 protected:
  void SetUp() override {
    if (testing::IsWindowsProgram()) GTEST_SKIP() << "no POSIX signals for a Windows program";
    // A write to a FIFO whose reader is gone must not end the test itself.
    std::signal(SIGPIPE, SIG_IGN);
  }
};

// The temporary output and the side file are removed, the older output is
// left as it was, one status line tells what happened, and the exit code
// is the signal's.
TEST_P(Interrupted, RemovesItsFilesAndKeepsTheOlderOutput) {
  const auto& [signal, format] = GetParam();
  TempDir dir;
  const std::string drawing = dir.File("plan.dxf");
  ASSERT_EQ(mkfifo(drawing.c_str(), 0600), 0);
  const std::string outputName = std::string("plan.") + format.Extension;
  dir.Write(outputName, kOlderOutput);
  std::vector<std::string> arguments = format.Options;
  arguments.push_back(drawing);

  const TInterruptedRun run = Interrupt(arguments, drawing, DrawingStart(), dir,
                                        outputName + ".", format.TemporaryFiles, signal.Signal);
  EXPECT_EQ(run.EndingSignal, 0);
  EXPECT_EQ(run.ExitCode, signal.ExitCode);
  EXPECT_EQ(run.Err, drawing + ": Conversion interrupted; nothing was written.\n");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(FileNames(dir), (std::set<std::string>{"plan.dxf", outputName}));
  EXPECT_EQ(ReadFileBytes(dir.File(outputName)), kOlderOutput);
}

std::string CaseName(const ::testing::TestParamInfo<Interrupted::ParamType>& info) {
  return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(SignalsAndFormats, Interrupted,
                         ::testing::Combine(::testing::ValuesIn(kSignals),
                                            ::testing::ValuesIn(kFormats)),
                         CaseName);

// Of three drawings, the first is converted and stays; the second is
// interrupted and leaves nothing; the third is not begun.
TEST(InterruptedRun, KeepsTheOutputsDoneAndBeginsNoOther) {
  if (testing::IsWindowsProgram()) GTEST_SKIP() << "no POSIX signals for a Windows program";
  std::signal(SIGPIPE, SIG_IGN);
  TempDir dir;
  const std::string first = dir.Write("a.dxf", testing::kLineDrawing);
  const std::string second = dir.File("b.dxf");
  ASSERT_EQ(mkfifo(second.c_str(), 0600), 0);
  const std::string third = dir.Write("c.dxf", testing::kLineDrawing);
  dir.Write("b.gpx", kOlderOutput);

  const TInterruptedRun run =
      Interrupt({first, second, third}, second, DrawingStart(), dir, "b.gpx.", 1, SIGINT);
  EXPECT_EQ(run.ExitCode, 130);
  EXPECT_EQ(run.Out, first + ": " + testing::kReadyOneLine + "\n");
  EXPECT_EQ(run.Err, second +
                         ": Conversion interrupted; nothing was written of it, nor of the "
                         "drawing after it.\n");
  EXPECT_EQ(FileNames(dir),
            (std::set<std::string>{"a.dxf", "a.gpx", "b.dxf", "b.gpx", "c.dxf"}));
  EXPECT_EQ(ReadFileBytes(dir.File("b.gpx")), kOlderOutput);
  EXPECT_NE(ReadFileBytes(dir.File("a.gpx")).find("</gpx>"), std::string::npos);
}

}  // namespace
}  // namespace vectrail
