#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "core/wide_text_windows.h"

// The wide arguments, in UTF-8 like every text of the program: the narrow
// ones would lose every character beyond the ANSI code page ("Łódź.dxf").
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(vectrail::Utf8FromWide(argv[i]));
  // Progress is for a person watching, not for a log or a pipe.
  return vectrail::RunCli(arguments, std::cout, std::cerr, _isatty(_fileno(stderr)) != 0);
}
