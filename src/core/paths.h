// File-name operations on path texts, with this platform's separators.
// On POSIX only '/' separates; on Windows '\' and '/' separate directories
// and ':' ends a drive name.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr std::string_view kDirectorySeparators = "\\/";
inline constexpr std::string_view kPathDelimiters = "\\/:";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kDirectorySeparators = "/";
inline constexpr std::string_view kPathDelimiters = "/";
#endif

// Everything after the last delimiter: "plan.dxf" for "/survey/plan.dxf".
std::string ExtractFileName(std::string_view path);

// Everything before the last delimiter. The delimiter itself is kept where
// dropping it would change the directory meant: the root ("/" for
// "/plan.dxf"), a drive's root ("D:\" for "D:\plan.dxf") and a drive's
// current directory ("D:" for "D:plan.dxf"). A path without
// a delimiter gives the empty text.
std::string ExtractFileDir(std::string_view path);

// Replaces what follows the last '.' of the file-name part, the '.'
// included, by `extension`; a name without '.' just gets it appended.
std::string ChangeFileExt(std::string_view path, std::string_view extension);

// `directory`, the separator and `fileName`. The separator is always put in,
// also after a directory that already ends with one, except after a drive
// name ("D:"), where it would name the drive's root instead.
std::string JoinPath(std::string_view directory, std::string_view fileName);

}  // namespace vectrail
