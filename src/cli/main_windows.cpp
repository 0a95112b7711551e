#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "cli/interruption.h"
#include "core/wide_text_windows.h"

namespace {

// The console shows the status lines' UTF-8 as such for the run, whatever
// its own code page ("Łódź.dxf" in full); the code page is the console's,
// shared with the shell, and is given back at the end.
class TUtf8Console {
 public:
  TUtf8Console() : earlier_(GetConsoleOutputCP()) {
    if (earlier_ != 0) SetConsoleOutputCP(CP_UTF8);
  }
  ~TUtf8Console() {
    if (earlier_ != 0) SetConsoleOutputCP(earlier_);
  }
  TUtf8Console(const TUtf8Console&) = delete;
  TUtf8Console& operator=(const TUtf8Console&) = delete;

 private:
  UINT earlier_;  // 0 without a console
};

// Ctrl-C, Ctrl-Break, the console closed, the user logging off or the
// system shutting down interrupt the run. The handler runs on a thread of
// its own: it records the request and cancels a read that the main thread
// waits in (a pipe), which then fails and ends the run. Exit codes as for
// the signals on POSIX: Ctrl-C and Ctrl-Break 130 (SIGINT), the console
// closed 129 (SIGHUP), logoff and shutdown 143 (SIGTERM).
class TConsoleInterruption final : public vectrail::TInterruption {
 public:
  TConsoleInterruption() {
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread_,
                    0, FALSE, DUPLICATE_SAME_ACCESS);
    running_ = this;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  }
  // Lives as long as the program: a late event finds it still there.
  ~TConsoleInterruption() override = default;

 private:
  static BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
      case CTRL_C_EVENT:
      case CTRL_BREAK_EVENT: running_->Request(vectrail::kExitSignalBase + 2); return TRUE;
      case CTRL_CLOSE_EVENT: running_->Request(vectrail::kExitSignalBase + 1); break;
      default: running_->Request(vectrail::kExitSignalBase + 15); break;
    }
    // Windows ends the process as soon as this returns, or after some
    // seconds: until then the main thread removes the run's files and
    // returns, and its exit ends the process with its code.
    Sleep(INFINITE);
    return TRUE;
  }

  void Wake() noexcept override {
    if (mainThread_ != nullptr) CancelSynchronousIo(mainThread_);
  }

  static TConsoleInterruption* running_;
  HANDLE mainThread_ = nullptr;
};

TConsoleInterruption* TConsoleInterruption::running_ = nullptr;

}  // namespace

// The wide arguments, in UTF-8 like every text of the program: the narrow
// ones would lose every character beyond the ANSI code page ("Łódź.dxf").
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(vectrail::Utf8FromWide(argv[i]));
  // The bytes as on Linux, also in a file or a pipe: no "\r\n" for "\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const TUtf8Console console;
  static TConsoleInterruption interruption;
  // Progress is for a person watching, not for a log or a pipe.
  const int exitCode = vectrail::RunCli(arguments, std::cout, std::cerr,
                                        _isatty(_fileno(stderr)) != 0, &interruption);
  std::cout.flush();
  std::cerr.flush();
  return exitCode;
}
