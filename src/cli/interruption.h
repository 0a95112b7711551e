// A request from outside to end the run early: a signal (SIGINT, SIGTERM,
// SIGHUP) or, on Windows, a console event (Ctrl-C, Ctrl-Break, the console
// closed). The run's files are opened, read, written and renamed through
// FileSystem(): once the request came, those calls fail with ECANCELED,
// also a read that was waiting for input (a pipe), so the run unwinds as
// after a failed write, the owners of its temporary and side files remove
// them, and an older output stays as it was. The reader stops at its next
// look at TDxfHost::StopRequested too.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_system.h"

namespace vectrail {

class TInterruption {
 public:
  explicit TInterruption(TFileSystem& system = SystemFileSystem());
  virtual ~TInterruption() = default;
  TInterruption(const TInterruption&) = delete;
  TInterruption& operator=(const TInterruption&) = delete;

  // Records the request with the exit code the run is to end with; the
  // first request counts. Async-signal-safe: a lock-free atomic and Wake.
  void Request(int exitCode) noexcept;
  // The exit code requested; 0 while nothing was.
  int ExitCode() const noexcept { return exitCode_.load(); }

  TFileSystem& FileSystem() noexcept { return gate_; }

 protected:
  // Wakes a read that waits in AwaitInput. Called by Request, maybe in a
  // signal handler: must be async-signal-safe.
  virtual void Wake() noexcept {}
  // Waits until `descriptor` has input, or until the request; false for
  // the request. Without a way to wait for both, it waits for nothing.
  virtual bool AwaitInput(int /*descriptor*/) { return true; }

 private:
  // The run's file system, which fails once the request came.
  class TGate final : public TFileSystem {
   public:
    TGate(TInterruption& owner, TFileSystem& system) : owner_(owner), system_(system) {}
    int Open(const std::string& path, int flags, mode_t mode) override;
    ssize_t Read(int descriptor, char* buffer, std::size_t size) override;
    ssize_t Write(int descriptor, const char* bytes, std::size_t size) override;
    int Rename(const std::string& from, const std::string& to) override;
    // What the unwinding needs, and what is over in a moment, is never refused.
    int Fstat(int descriptor, struct stat& status) override {
      return system_.Fstat(descriptor, status);
    }
    std::int64_t Seek(int descriptor, std::int64_t offset) override {
      return system_.Seek(descriptor, offset);
    }
    int Stat(const std::string& path, struct stat& status) override {
      return system_.Stat(path, status);
    }
    int Fchmod(int descriptor, mode_t mode) override {
      return system_.Fchmod(descriptor, mode);
    }
    int Fdatasync(int descriptor) override { return system_.Fdatasync(descriptor); }
    int Fsync(int descriptor) override { return system_.Fsync(descriptor); }
    int Close(int descriptor) override { return system_.Close(descriptor); }
    int Unlink(const std::string& path) override { return system_.Unlink(path); }

   private:
    // errno ECANCELED and -1, once the request came.
    bool Refused() const noexcept;

    TInterruption& owner_;
    TFileSystem& system_;
  };

  static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");
  std::atomic<int> exitCode_{0};
  TGate gate_;
};

}  // namespace vectrail
