#include "core/file_beside.h"

#include <sys/stat.h>

#include "core/paths.h"
#include "core/text_reader.h"

namespace vectrail {

std::string FileBeside(const std::string& path, std::string_view lower, std::string_view upper,
                       TFileSystem& fileSystem) {
  for (const std::string_view extension : {lower, upper}) {
    const std::string beside = ChangeFileExt(path, extension);
    struct stat status {};
    if (fileSystem.Stat(beside, status) == 0 && S_ISREG(status.st_mode)) return beside;
  }
  return {};
}

std::string ReadSmallText(const std::string& path, std::uint64_t maxBytes,
                          TFileSystem& fileSystem) {
  TTextReader input(path, TTextReader::kDefaultBufferSize, fileSystem);
  std::string text;
  std::string_view line;
  while (text.size() < maxBytes && input.ReadLine(line)) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace vectrail
