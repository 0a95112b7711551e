// What a window needs of the file system to place a chosen drawing: its
// absolute path and where relative paths start.
// Paths are UTF-8 (on POSIX the file system's bytes as they are).
#pragma once

#include <string>

namespace vectrail {

// `path` against the current directory, "." and ".." taken out; symbolic
// links are not followed. The empty path stays empty.
std::string AbsolutePath(const std::string& path);

// The process's current directory.
std::string CurrentDirectory();

}  // namespace vectrail
