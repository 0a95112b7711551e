// vectrail-cli: each drawing of the command line converted in turn.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vectrail {

class TInterruption;

inline constexpr int kExitConverted = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsage = 2;
// An interrupted run ends with 128 + the signal's number, as a shell tells
// a program ended by the signal: 130 for SIGINT (Ctrl-C; on Windows also
// Ctrl-Break), 143 for SIGTERM (on Windows: logoff, shutdown), 129 for
// SIGHUP (on Windows: the console closed).
inline constexpr int kExitSignalBase = 128;

// Runs the command line (the arguments after the program name); returns the
// exit code. Status lines go to `out`; messages and failures to `err`, and
// with `showProgress` (for a terminal) a line with the share of each drawing
// read, wiped again when the drawing is done.
// Files are read and written through `interruption`'s file system, where
// given: once it is interrupted, the drawing in progress is given up (its
// output not written, an older one kept), those after it are not begun,
// those before it stay converted, and the run returns its exit code.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           bool showProgress = false, TInterruption* interruption = nullptr);

}  // namespace vectrail
