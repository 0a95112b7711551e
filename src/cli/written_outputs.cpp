/*
 * Keys each writer by the file's identity. A file that yields none is neither recorded nor found,
 * and recording the same file again replaces its earlier writer.
 */
#include "cli/written_outputs.h"

namespace vectrail {

void TWrittenOutputs::Record(const std::string& outputFileName, const std::string& drawing) {
  if (const auto identity = IdentityOfFile(outputFileName)) writers_[*identity] = drawing;
}

const std::string* TWrittenOutputs::WriterOf(const std::string& outputFileName) const {
  const auto identity = IdentityOfFile(outputFileName);
  if (!identity) return nullptr;
  const auto found = writers_.find(*identity);
  return found == writers_.end() ? nullptr : &found->second;
}

}  // namespace vectrail
