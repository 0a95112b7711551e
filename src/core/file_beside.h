// The small files that stand beside a drawing and say something of it:
// NAME.prj, NAME.wld.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace vectrail {

// The file beside `path` with its extension changed to `lower` or, where
// there is none, `upper` (".prj", ".PRJ"); empty when neither is a file.
std::string FileBeside(const std::string& path, std::string_view lower, std::string_view upper,
                       TFileSystem& fileSystem = SystemFileSystem());

// The whole text of a small file, its lines ended by '\n'; nothing when it
// holds more than `maxBytes` bytes. No more than `maxBytes` + 1 bytes are
// read however long its lines are, so that a file of one endless line costs
// no more than a short one. Raises TIoError when it cannot be read.
std::optional<std::string> ReadSmallText(const std::string& path, std::uint64_t maxBytes,
                                         TFileSystem& fileSystem = SystemFileSystem());

// A cap as a status names it: "1 MiB", "16 MiB", "100 bytes".
std::string ByteCapText(std::uint64_t maxBytes);

}  // namespace vectrail
