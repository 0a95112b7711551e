// Runs a shell command and collects its exit code and both output streams.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "support/temp_dir.h"

namespace vectrail::testing {

struct TCommandResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Quotes `text` for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

#ifdef VECTRAIL_CLI_PATH
// The program under test as a shell command: the vectrail-cli built with
// the tests, or the command in VECTRAIL_CLI_COMMAND, such as "wine
// build/windows/src/cli/vectrail-cli.exe", so that the same tests check the
// Windows build's bytes and statuses (scripts/build-windows.sh --test).
inline const char* CliCommandFromEnvironment() {
  const char* command = std::getenv("VECTRAIL_CLI_COMMAND");
  return command != nullptr && *command != '\0' ? command : nullptr;
}

inline std::string CliCommand() {
  const char* command = CliCommandFromEnvironment();
  return command != nullptr ? command : Quoted(VECTRAIL_CLI_PATH);
}

// Whether the program under test is the Windows build (a command that runs
// an .exe).
inline bool IsWindowsProgram() {
  const char* command = CliCommandFromEnvironment();
  return command != nullptr && std::string(command).find(".exe") != std::string::npos;
}

// The separator the program puts between an output folder and a file name.
inline char CliSeparator() { return IsWindowsProgram() ? '\\' : '/'; }
#endif

// `command` is run by /bin/sh with no input; its standard error is caught in
// a file beside the test's other files.
inline TCommandResult RunCommand(const std::string& command) {
  TempDir scratch;
  const std::string errFile = scratch.File("stderr");
  std::FILE* pipe = ::popen((command + " </dev/null 2>" + Quoted(errFile)).c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  TCommandResult result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.Out.append(buffer, got);
  const int status = ::pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Err = ReadFileBytes(errFile);
  return result;
}

}  // namespace vectrail::testing
