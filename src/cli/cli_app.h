// vectrail-cli: each drawing of the command line converted in turn.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vectrail {

inline constexpr int kExitConverted = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs the command line (the arguments after the program name); returns the
// exit code. Status lines go to `out`; messages and failures to `err`, and
// with `showProgress` (for a terminal) a line with the share of each drawing
// read, wiped again when the drawing is done.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           bool showProgress = false);

}  // namespace vectrail
