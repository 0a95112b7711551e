#include "core/current_directory.h"

#include <filesystem>
#include <system_error>

namespace vectrail {

namespace {

// Through char8_t, so that Windows converts from and to UTF-8 whatever its
// ANSI code page; POSIX keeps the bytes.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return {};
  std::filesystem::path absolute = std::filesystem::absolute(PathOf(path)).lexically_normal();
  // A directory's trailing separator goes, as in the paths the dialogs give.
  if (!absolute.has_filename() && absolute != absolute.root_path())
    absolute = absolute.parent_path();
  return Utf8Of(absolute.make_preferred());
}

std::string CurrentDirectory() { return Utf8Of(std::filesystem::current_path()); }

}  // namespace vectrail
