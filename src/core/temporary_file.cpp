#include "core/temporary_file.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include "core/io_error.h"
#include "core/open_flags.h"
#include "core/paths.h"

namespace vectrail {

namespace {

constexpr int kNameAttempts = 100;
constexpr const char* kSuffix = ".tmp";
constexpr mode_t kNewFileMode = 0666;  // less the process's umask
constexpr mode_t kPermissionBits = 07777;
constexpr std::string_view kCurrentDirectory = ".";
// Large enough that a flush finds a good run of data, small enough that
// little is left for the last one.
constexpr std::uint64_t kEarlySyncInterval = std::uint64_t{8} << 20;

std::string CandidateName(const std::string& finalPath, std::mt19937& random) {
  char tag[16];
  std::snprintf(tag, sizeof tag, ".%08x", static_cast<unsigned>(random()));
  return finalPath + tag + kSuffix;
}

}  // namespace

TTemporaryFile::TTemporaryFile(std::string finalPath, TFileSystem& fileSystem)
    : fileSystem_(fileSystem), finalPath_(std::move(finalPath)) {
  struct stat existing {};
  const bool replaces = fileSystem_.Stat(finalPath_, existing) == 0;
  // Found out now, before the work, rather than when the rename fails.
  if (replaces && IsDirectory(existing)) Fail(EISDIR);

  std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < kNameAttempts && descriptor_ < 0; ++attempt) {
    std::string candidate = CandidateName(finalPath_, random);
    // O_EXCL: fail rather than take over a file that exists already.
    descriptor_ =
        fileSystem_.Open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (descriptor_ >= 0) {
      path_ = std::move(candidate);
    } else if (errno != EEXIST) {
      Fail(errno);
    }
  }
  if (descriptor_ < 0) Fail(EEXIST);
  // The replacement keeps the access its user gave the old file. A file
  // system without permissions (FAT) refuses; the file is written all the
  // same.
  if (replaces && S_ISREG(existing.st_mode))
    fileSystem_.Fchmod(descriptor_, existing.st_mode & kPermissionBits);
  earlySync_ = std::make_unique<TEarlySync>(fileSystem_, descriptor_, kEarlySyncInterval);
}

TTemporaryFile::~TTemporaryFile() {
  if (earlySync_) earlySync_->Stop();
  if (descriptor_ >= 0) fileSystem_.Close(descriptor_);
  if (!committed_ && !path_.empty()) fileSystem_.Unlink(path_);
}

void TTemporaryFile::Fail(int errorNumber) const {
  throw TIoError::FromErrno(finalPath_, errorNumber);
}

void TTemporaryFile::Write(std::string_view bytes) {
  if (descriptor_ < 0) Fail(EBADF);
  while (!bytes.empty()) {
    const ssize_t written = fileSystem_.Write(descriptor_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    // A write that takes nothing would never end: no room on the device.
    if (written == 0) Fail(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
    earlySync_->Written(static_cast<std::uint64_t>(written));
  }
}

void TTemporaryFile::Commit() {
  if (descriptor_ < 0) Fail(EBADF);
  // A failed early flush may have lost data that a later one cannot tell of.
  if (const int early = earlySync_->Stop(); early != 0) Fail(early);
  // Data first: a rename that reaches the disk before the data would leave
  // an empty or partial file under the final name after a crash.
  if (fileSystem_.Fdatasync(descriptor_) != 0) Fail(errno);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (fileSystem_.Close(descriptor) != 0) Fail(errno);
  if (fileSystem_.Rename(path_, finalPath_) != 0) Fail(errno);
  committed_ = true;
  SyncDirectory();
}

// Makes the rename itself durable. Best effort, as SQLite does: the new file
// is complete and in place already, and some file systems cannot sync a
// directory.
void TTemporaryFile::SyncDirectory() {
  const std::string fileDir = ExtractFileDir(finalPath_);
  const std::string directory = fileDir.empty() ? std::string(kCurrentDirectory) : fileDir;
  const int descriptor = fileSystem_.Open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (descriptor < 0) return;
  fileSystem_.Fsync(descriptor);
  fileSystem_.Close(descriptor);
}

}  // namespace vectrail
