/*
 * Finds a companion file by swapping the path's extension, and loads a small text whole under a
 * byte cap. The loader takes the raw bytes in one block, then runs a second reader over them to
 * split the lines.
 */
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
    // A directory of that name is passed over, and a failed Stat counts as absent, so the second
    // spelling still gets its turn.
    if (fileSystem.Stat(beside, status) == 0 && S_ISREG(status.st_mode)) return beside;
  }
  return {};
}

std::optional<std::string> ReadSmallText(const std::string& path, std::uint64_t maxBytes,
                                         TFileSystem& fileSystem) {
  // A block one byte larger than the cap: a file that fills it is over the
  // cap, and nothing past that byte is read.
  const std::size_t block = static_cast<std::size_t>(maxBytes) + 1;
  TTextReader file(path, block, fileSystem);
  const std::string_view bytes = file.Peek(block);
  if (bytes.size() > maxBytes) return std::nullopt;
  TTextReader lines = TTextReader::FromBytes(bytes, path);
  std::string text;
  // One byte spare for the '\n' that an unterminated last line gains.
  text.reserve(bytes.size() + 1);
  std::string_view line;
  while (lines.ReadLine(line)) {
    text += line;
    text += '\n';
  }
  return text;
}

std::string ByteCapText(std::uint64_t maxBytes) {
  constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
  // 1048576 gives "1 MiB"; 1572864 is no whole multiple and stays "1572864 bytes".
  if (maxBytes >= kMebibyte && maxBytes % kMebibyte == 0)
    return std::to_string(maxBytes / kMebibyte) + " MiB";
  return std::to_string(maxBytes) + (maxBytes == 1 ? " byte" : " bytes");
}

}  // namespace vectrail
