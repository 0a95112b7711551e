#include "cli/interruption.h"

#include <cerrno>

namespace vectrail {

TInterruption::TInterruption(TFileSystem& system) : gate_(*this, system) {}

void TInterruption::Request(int exitCode) noexcept {
  int none = 0;
  exitCode_.compare_exchange_strong(none, exitCode);
  Wake();
}

bool TInterruption::TGate::Refused() const noexcept {
  if (owner_.ExitCode() == 0) return false;
  errno = ECANCELED;
  return true;
}

int TInterruption::TGate::Open(const std::string& path, int flags, mode_t mode) {
  if (Refused()) return -1;
  const int descriptor = system_.Open(path, flags, mode);
  // Opening a pipe waits for its writer; the signal ends the wait.
  if (descriptor < 0 && errno == EINTR && Refused()) return -1;
  return descriptor;
}

ssize_t TInterruption::TGate::Read(int descriptor, char* buffer, std::size_t size) {
  if (Refused()) return -1;
  // A pipe's reader waits here, not in the read, so that the request ends
  // the wait whichever thread the signal came to.
  if (!owner_.AwaitInput(descriptor) && Refused()) return -1;
  const ssize_t got = system_.Read(descriptor, buffer, size);
  if (got < 0 && Refused()) return -1;
  return got;
}

ssize_t TInterruption::TGate::Write(int descriptor, const char* bytes, std::size_t size) {
  if (Refused()) return -1;
  return system_.Write(descriptor, bytes, size);
}

// The last step before an output replaces an older one: refused here, the
// run leaves the older one as it was.
int TInterruption::TGate::Rename(const std::string& from, const std::string& to) {
  if (Refused()) return -1;
  return system_.Rename(from, to);
}

}  // namespace vectrail
