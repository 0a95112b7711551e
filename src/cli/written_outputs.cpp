#include "cli/written_outputs.h"

#include <sys/stat.h>

#include <optional>

namespace vectrail {

namespace {

std::optional<std::pair<dev_t, ino_t>> IdentityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return std::pair{status.st_dev, status.st_ino};
}

}  // namespace

void TWrittenOutputs::Record(const std::string& outputFileName,
                             const std::string& drawing) {
  if (const auto identity = IdentityOf(outputFileName))
    writers_[*identity] = drawing;
}

const std::string* TWrittenOutputs::WriterOf(
    const std::string& outputFileName) const {
  const auto identity = IdentityOf(outputFileName);
  if (!identity) return nullptr;
  const auto found = writers_.find(*identity);
  return found == writers_.end() ? nullptr : &found->second;
}

}  // namespace vectrail
