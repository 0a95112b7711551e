// The small files that stand beside a drawing and say something of it:
// NAME.prj, NAME.wld.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace vectrail {

// The file beside `path` with its extension changed to `lower` or, where
// there is none, `upper` (".prj", ".PRJ"); empty when neither is a file.
std::string FileBeside(const std::string& path, std::string_view lower, std::string_view upper,
                       TFileSystem& fileSystem = SystemFileSystem());

// The text of a small file, its lines ended by '\n', at most about
// `maxBytes` of it. Raises TIoError when it cannot be read.
std::string ReadSmallText(const std::string& path, std::uint64_t maxBytes,
                          TFileSystem& fileSystem = SystemFileSystem());

}  // namespace vectrail
