#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Progress is for a person watching, not for a log or a pipe.
  return vectrail::RunCli(arguments, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
