#include "core/paths.h"

namespace vectrail {

namespace {

bool IsDirectorySeparator(char c) {
  return kDirectorySeparators.find(c) != std::string_view::npos;
}

bool IsDelimiter(char c) { return kPathDelimiters.find(c) != std::string_view::npos; }

}  // namespace

std::string ExtractFileName(std::string_view path) {
  const std::size_t last = path.find_last_of(kPathDelimiters);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string ExtractFileDir(std::string_view path) {
  const std::size_t last = path.find_last_of(kPathDelimiters);
  if (last == std::string_view::npos) return {};
  // A drive's ':' is kept too: the directory of "T:plan.dxf" is "T:", the
  // current directory of drive T, not "T".
  const bool keepDelimiter =
      !IsDirectorySeparator(path[last]) || last == 0 || IsDelimiter(path[last - 1]);
  return std::string(path.substr(0, keepDelimiter ? last + 1 : last));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  const std::size_t last = path.find_last_of(std::string(kPathDelimiters) + '.');
  std::string result(path);
  if (last != std::string_view::npos && path[last] == '.') result.resize(last);
  result += extension;
  return result;
}

std::string JoinPath(std::string_view directory, std::string_view fileName) {
  std::string result(directory);
  // "T:" + "plan.gpx" is "T:plan.gpx": "T:\plan.gpx" would be another folder.
  if (directory.empty() || !IsDelimiter(directory.back()) ||
      IsDirectorySeparator(directory.back()))
    result += kPathSeparator;
  result += fileName;
  return result;
}

}  // namespace vectrail
