#include "core/temporary_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "core/io_error.h"

namespace vectrail {

namespace {

constexpr int kNameAttempts = 100;
constexpr const char* kSuffix = ".tmp";

std::string CandidateName(const std::string& finalPath, std::mt19937& random) {
  char tag[16];
  std::snprintf(tag, sizeof tag, ".%08x", static_cast<unsigned>(random()));
  return finalPath + tag + kSuffix;
}

}  // namespace

TTemporaryFile::TTemporaryFile(std::string finalPath)
    : finalPath_(std::move(finalPath)) {
  std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = CandidateName(finalPath_, random);
    errno = 0;
    // "x": fail rather than take over a file that exists already.
    std::FILE* file = std::fopen(candidate.c_str(), "wbx");
    if (file != nullptr) {
      std::fclose(file);
      path_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) throw TIoError::FromErrno(finalPath_, errno);
  }
  throw TIoError::FromErrno(finalPath_, EEXIST);
}

TTemporaryFile::~TTemporaryFile() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void TTemporaryFile::Commit() {
  std::error_code error;
  std::filesystem::rename(path_, finalPath_, error);
  if (error) throw TIoError(finalPath_, error.message());
  committed_ = true;
}

}  // namespace vectrail
