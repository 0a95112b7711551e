#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "cli/interruption.h"

namespace {

// SIGINT, SIGTERM and SIGHUP interrupt the run. The handler only records
// the request and writes a byte into a pipe of its own, which wakes a read
// that waits for input, on whichever thread the signal came to.
class TSignalInterruption final : public vectrail::TInterruption {
 public:
  TSignalInterruption() {
    if (pipe2(wakeUp_, O_CLOEXEC | O_NONBLOCK) != 0) wakeUp_[0] = wakeUp_[1] = -1;
    running_ = this;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: opening a pipe that waits for its writer ends with EINTR.
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      // Ignored by who started us (nohup, a background job of a script):
      // it stays ignored.
      struct sigaction earlier {};
      if (sigaction(signal, nullptr, &earlier) == 0 && earlier.sa_handler == SIG_IGN) continue;
      sigaction(signal, &action, nullptr);
    }
  }
  // Lives as long as the program: a late signal finds it still there.
  ~TSignalInterruption() override = default;

 private:
  static void OnSignal(int signal) {
    const int savedErrno = errno;
    running_->Request(vectrail::kExitSignalBase + signal);
    errno = savedErrno;
  }

  void Wake() noexcept override {
    if (wakeUp_[1] < 0) return;
    const char byte = 0;
    // Full: a byte is there already, which is all a waiting read needs.
    [[maybe_unused]] const ssize_t written = write(wakeUp_[1], &byte, 1);
  }

  bool AwaitInput(int descriptor) override {
    if (wakeUp_[0] < 0) return true;
    for (;;) {
      pollfd waited[2] = {{descriptor, POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
      const int ready = poll(waited, 2, -1);
      if (ExitCode() != 0) return false;
      // Anything else of the input (its end, an error) is the read's to tell.
      if (ready > 0 && waited[0].revents != 0) return true;
      if (ready < 0 && errno != EINTR) return true;
    }
  }

  static TSignalInterruption* running_;
  int wakeUp_[2] = {-1, -1};
};

TSignalInterruption* TSignalInterruption::running_ = nullptr;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  static TSignalInterruption interruption;
  // Progress is for a person watching, not for a log or a pipe.
  return vectrail::RunCli(arguments, std::cout, std::cerr, isatty(STDERR_FILENO) == 1,
                          &interruption);
}
