// The one exception type for failed file operations: it names the file and
// the system's reason, so every front end can show a useful line.
#pragma once

#include <stdexcept>
#include <string>

namespace vectrail {

class TIoError : public std::runtime_error {
 public:
  TIoError(std::string path, std::string reason);

  // Builds the error from the current errno, for a failed C library call.
  static TIoError FromErrno(const std::string& path, int errorNumber);

  const std::string& Path() const noexcept { return path_; }
  const std::string& Reason() const noexcept { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

}  // namespace vectrail
