/*
 * Hands the arguments after the program name, if any, to RunCli and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  return vectrail::RunCli(arguments, std::cout, std::cerr);
}
