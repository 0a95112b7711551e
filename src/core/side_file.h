// Text that belongs after text still to come, kept in a file beside the
// output rather than in memory and appended to the output at the end. The
// file is removed in every outcome.
#pragma once

#include <cstdint>
#include <string>

#include "core/file_system.h"
#include "core/temporary_file.h"
#include "core/text_writer.h"

namespace vectrail {

class TSideFile {
 public:
  // Creates the file in the directory of `outputPath`; its failures, like
  // the output's own, raise TIoError naming `outputPath`.
  explicit TSideFile(const std::string& outputPath,
                     TFileSystem& fileSystem = SystemFileSystem());
  TSideFile(const TSideFile&) = delete;
  TSideFile& operator=(const TSideFile&) = delete;
  ~TSideFile();

  TTextWriter& Writer() noexcept { return writer_; }

  // Appends everything written to the side file to `output`, byte for byte.
  void AppendTo(TTextWriter& output);
  // Appends the `length` bytes written from `offset` on; nothing more may
  // be written to the side file after.
  void AppendPart(TTextWriter& output, std::uint64_t offset, std::uint64_t length);

 private:
  TFileSystem& fileSystem_;
  TTemporaryFile file_;
  TTextWriter writer_;
  int reading_ = -1;  // the descriptor the parts are read through
};

}  // namespace vectrail
