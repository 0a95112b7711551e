#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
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
  // Progress is for a person watching, not for a log or a pipe.
  const int exitCode =
      vectrail::RunCli(arguments, std::cout, std::cerr, _isatty(_fileno(stderr)) != 0);
  std::cout.flush();
  std::cerr.flush();
  return exitCode;
}
