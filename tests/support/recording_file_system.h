// A file system for tests: it does the real calls, records each one, and
// makes chosen calls fail or runs an action right before them, to bring
// about faults that are hard to have for real (a full disk, a directory that
// root may write all the same, a directory removed in the middle of a run).
#pragma once

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "core/paths.h"

namespace vectrail::testing {

class TRecordingFileSystem : public TFileSystem {
 public:
  // Paths below `root` are recorded relative to it, `root` itself as ".",
  // with '/' between directories on every platform, and the random part of
  // a temporary file's name as "~".
  explicit TRecordingFileSystem(std::string root = "") : root_(std::move(root)) {}

  // The next `times` calls `name` (as recorded: "open", "write",
  // "fdatasync", ...) on a path whose record is `path` fail with
  // `errorNumber`, doing nothing; every later one does when `times` is 0.
  void Fail(std::string name, std::string path, int errorNumber, int times = 0) {
    faults_[{std::move(name), std::move(path)}] = {errorNumber, times};
  }
  // `action` runs once, right before the first call `name`.
  void Before(std::string name, std::function<void()> action) {
    actions_[std::move(name)] = std::move(action);
  }

  // "name path" for every call, in order; a run of reads or writes of one
  // file is recorded once.
  std::vector<std::string> Calls;

  int Open(const std::string& path, int flags, mode_t mode) override {
    if (const int error = Enter("open", Shown(path))) return Refuse(error);
    const int descriptor = system_.Open(path, flags, mode);
    if (descriptor >= 0) opened_[descriptor] = Shown(path);
    return descriptor;
  }
  ssize_t Read(int descriptor, char* buffer, std::size_t size) override {
    if (const int error = Enter("read", opened_[descriptor])) return Refuse(error);
    return system_.Read(descriptor, buffer, size);
  }
  std::int64_t Seek(int descriptor, std::int64_t offset) override {
    if (const int error = Enter("seek", opened_[descriptor])) return Refuse(error);
    return system_.Seek(descriptor, offset);
  }
  ssize_t Write(int descriptor, const char* bytes, std::size_t size) override {
    if (const int error = Enter("write", opened_[descriptor])) return Refuse(error);
    return system_.Write(descriptor, bytes, size);
  }
  int Fstat(int descriptor, struct stat& status) override {
    if (const int error = Enter("fstat", opened_[descriptor])) return Refuse(error);
    return system_.Fstat(descriptor, status);
  }
  int Stat(const std::string& path, struct stat& status) override {
    if (const int error = Enter("stat", Shown(path))) return Refuse(error);
    return system_.Stat(path, status);
  }
  int Fchmod(int descriptor, mode_t mode) override {
    if (const int error = Enter("fchmod", opened_[descriptor])) return Refuse(error);
    return system_.Fchmod(descriptor, mode);
  }
  int Fdatasync(int descriptor) override {
    if (const int error = Enter("fdatasync", opened_[descriptor])) return Refuse(error);
    return system_.Fdatasync(descriptor);
  }
  int Fsync(int descriptor) override {
    if (const int error = Enter("fsync", opened_[descriptor])) return Refuse(error);
    return system_.Fsync(descriptor);
  }
  int Close(int descriptor) override {
    const std::string path = opened_[descriptor];
    opened_.erase(descriptor);
    const int result = system_.Close(descriptor);
    // The descriptor is gone whatever close reports, as on Linux.
    if (const int error = Enter("close", path)) return Refuse(error);
    return result;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (const int error = Enter("rename", Shown(from) + " " + Shown(to))) return Refuse(error);
    return system_.Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    if (const int error = Enter("unlink", Shown(path))) return Refuse(error);
    return system_.Unlink(path);
  }

 private:
  std::string Shown(const std::string& path) const {
    std::string shown = path;
    if (!root_.empty() && shown == root_) {
      shown = ".";
    } else if (!root_.empty() && shown.starts_with(root_) && shown.size() > root_.size() &&
               kDirectorySeparators.find(shown[root_.size()]) != std::string_view::npos) {
      shown = shown.substr(root_.size() + 1);
    }
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return kDirectorySeparators.find(c) != std::string_view::npos; }, '/');
    // ".1a2b3c4d.tmp" at the end: the random tag of a temporary file.
    constexpr std::string_view kSuffix = ".tmp";
    constexpr std::size_t kTagLength = 8;
    const std::size_t tagEnd = shown.size() - std::min(shown.size(), kSuffix.size());
    if (shown.ends_with(kSuffix) && tagEnd > kTagLength &&
        shown[tagEnd - kTagLength - 1] == '.' &&
        shown.find_first_not_of("0123456789abcdef", tagEnd - kTagLength) == tagEnd)
      shown.replace(tagEnd - kTagLength, kTagLength, "~");
    return shown;
  }

  // Records the call and runs its action; the error it is to fail with, or 0.
  int Enter(const std::string& name, const std::string& path) {
    const std::string call = name + " " + path;
    const bool repeated =
        (name == "read" || name == "write") && !Calls.empty() && Calls.back() == call;
    if (!repeated) Calls.push_back(call);
    if (const auto action = actions_.find(name); action != actions_.end()) {
      const std::function<void()> run = std::move(action->second);
      actions_.erase(action);
      run();
    }
    const auto found = faults_.find({name, path});
    if (found == faults_.end()) return 0;
    TFault& fault = found->second;
    const int error = fault.Error;
    if (fault.Times > 0 && --fault.Times == 0) faults_.erase(found);
    return error;
  }

  static int Refuse(int error) {
    errno = error;
    return -1;
  }

  TFileSystem& system_ = SystemFileSystem();
  std::string root_;
  std::map<int, std::string> opened_;
  struct TFault {
    int Error;
    int Times;  // 0: every time
  };
  std::map<std::pair<std::string, std::string>, TFault> faults_;
  std::map<std::string, std::function<void()>> actions_;
};

}  // namespace vectrail::testing
