#include "dxf/geodata.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "core/io_error.h"
#include "core/open_flags.h"
#include "core/text_reader.h"
#include "dxf/group_reader.h"
#include "dxf/number_parsing.h"

namespace vectrail {
namespace {

constexpr std::string_view kObjectName = "GEODATA";
// A group's code line, and the blanks around the name, are short; longer
// ones are no such group. So the bytes carried from one chunk to the next
// always hold what a hit near a chunk's end needs.
constexpr std::size_t kMaxLine = 64;
constexpr std::size_t kCarryBytes = 4 * kMaxLine;
// AutoCAD 2009 brought the object; its drawings are of DXF version AC1021
// (AutoCAD 2007's format) or later.
constexpr std::string_view kFirstGeodataVersion = "AC1021";
constexpr std::size_t kHeadBufferBytes = std::size_t{64} << 10;
// A definition takes some ten kilobytes; a mesh of points more. Beyond
// this the rest of the object is not read.
constexpr std::size_t kMaxObjectBytes = std::size_t{4} << 20;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Reading the object goes on past a malformed line: what was read stands.
class TQuietHost : public TDxfHost {
 public:
  void ShowStatus(std::string_view) override {}
  bool ReportGroupCodeError(std::string_view) override { return false; }
};

// "^J" is a line end in a DXF string; "^ " a caret.
void AppendDecoded(std::string_view part, std::string& text) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '^' && i + 1 < part.size()) {
      const char next = part[i + 1];
      if (next == 'J' || next == 'I' || next == 'M' || next == ' ') {
        text += next == 'J' ? '\n' : next == 'I' ? '\t' : next == 'M' ? '\r' : '^';
        ++i;
        continue;
      }
    }
    text += part[i];
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The start of the "0" line before a "GEODATA" line at `at`; npos where the
// bytes around it are no such group, and `undecided` where its line end
// lies beyond `size` bytes (the next chunk decides).
std::size_t GroupStart(const char* bytes, std::size_t size, std::size_t at, bool atEnd,
                       bool& undecided) {
  constexpr std::size_t npos = std::string_view::npos;
  undecided = false;
  const std::size_t nameEnd = at + kObjectName.size();
  std::size_t end = nameEnd;
  while (end < size && end - nameEnd <= kMaxLine && IsBlank(bytes[end])) ++end;
  if (end - nameEnd > kMaxLine) return npos;
  if (end == size && !atEnd) {
    undecided = true;
    return npos;
  }
  if (end < size && bytes[end] != '\n') return npos;
  std::size_t lineStart = at;
  while (lineStart > 0 && at - lineStart <= kMaxLine &&
         (bytes[lineStart - 1] == ' ' || bytes[lineStart - 1] == '\t'))
    --lineStart;
  if (lineStart == 0 || bytes[lineStart - 1] != '\n') return npos;
  const std::size_t codeEnd = lineStart - 1;
  std::size_t codeStart = codeEnd;
  while (codeStart > 0 && codeEnd - codeStart <= kMaxLine && bytes[codeStart - 1] != '\n')
    --codeStart;
  if (codeStart == 0 || bytes[codeStart - 1] != '\n') return npos;
  if (Trimmed({bytes + codeStart, codeEnd - codeStart}) != "0") return npos;
  return codeStart;
}

// Fills `buffer` after its first `kept` bytes up to `capacity`, or to the
// bytes' end; the new size.
std::size_t Fill(const TReadBytes& read, char* buffer, std::size_t kept, std::size_t capacity) {
  std::size_t size = kept;
  while (size < capacity) {
    const std::size_t got = read(buffer + size, capacity - size);
    if (got == 0) break;
    size += got;
  }
  return size;
}

}  // namespace

TGeodata ParseGeodata(std::string_view groups) {
  TGeodata geodata;
  TTextReader input = TTextReader::FromBytes(groups, "GEODATA");
  TQuietHost host;
  TGroupReader reader(input, host);
  std::string parts;
  bool first = true;
  // The groups of the points and the north direction, and which were seen.
  constexpr std::int32_t kPlacingCodes[] = {10, 20, 11, 21, 12, 22};
  bool seen[std::size(kPlacingCodes)] = {};
  while (reader.ReadGroup() == TGroupStatus::Read) {
    const TItem& group = reader.CurrentGroup();
    if (group.Code == 0) {
      if (!first) break;
      first = false;
      continue;
    }
    for (std::size_t i = 0; i < std::size(kPlacingCodes); ++i)
      if (group.Code == kPlacingCodes[i]) seen[i] = true;
    const std::string_view value = group.Value;
    const auto number = [&value] { return ParseDxfCoordinate(value); };
    const auto integer = [&value] { return ParseDxfInteger(value).Value; };
    switch (group.Code) {
      case 90: geodata.Version = integer(); break;
      case 70: geodata.CoordinateType = integer(); break;
      case 10: geodata.DesignX = number(); break;
      case 20: geodata.DesignY = number(); break;
      case 11: geodata.ReferenceX = number(); break;
      case 21: geodata.ReferenceY = number(); break;
      case 40: geodata.HorizontalUnitScale = number(); break;
      case 210: geodata.UpX = number(); break;
      case 220: geodata.UpY = number(); break;
      case 230: geodata.UpZ = number(); break;
      case 12: geodata.NorthX = number(); break;
      case 22: geodata.NorthY = number(); break;
      case 95: geodata.ScaleEstimation = integer(); break;
      case 141: geodata.UserScaleFactor = number(); break;
      case 294: geodata.SeaLevelCorrection = integer(); break;
      case 93: geodata.MeshPoints = integer(); break;
      case 96: geodata.MeshFaces = integer(); break;
      case 301:
      case 303: AppendDecoded(value, geodata.Definition); break;
      default: break;
    }
  }
  geodata.HasDesign = seen[0] && seen[1];
  geodata.HasReference = seen[2] && seen[3];
  geodata.HasNorth = seen[4] && seen[5];
  return geodata;
}

bool MayHoldGeodata(TTextReader& head) {
  TQuietHost host;
  TGroupReader reader(head, host);
  std::string section;
  std::string variable;
  std::string version;
  bool sectionNameDue = false;
  bool hasClasses = false;
  while (reader.ReadGroup() == TGroupStatus::Read) {
    const TItem& group = reader.CurrentGroup();
    const std::string_view value = Trimmed(group.Value);
    if (group.Code == 0 && value == "SECTION") {
      sectionNameDue = true;
      continue;
    }
    if (sectionNameDue && group.Code == 2) {
      sectionNameDue = false;
      section = std::string(value);
      if (section == "CLASSES") {
        hasClasses = true;
      } else if (section != "HEADER") {
        // Past the head: the classes listed, and the version, decide.
        if (hasClasses) return false;
        return version.empty() || version >= kFirstGeodataVersion;
      }
      continue;
    }
    if (section == "HEADER" && group.Code == 9) variable = std::string(value);
    if (section == "HEADER" && group.Code == 1 && variable == "$ACADVER")
      version = std::string(value);
    if (section == "CLASSES" && group.Code == 1 && value == kObjectName) return true;
  }
  // A head that ends before the sections after it, or cannot be read as
  // groups, decides nothing.
  return true;
}

bool SameGeodata(const TGeodata& a, const TGeodata& b) {
  const auto same = [](double x, double y) {
    return x == y || (std::isnan(x) && std::isnan(y));
  };
  return a.Version == b.Version && a.CoordinateType == b.CoordinateType &&
         same(a.DesignX, b.DesignX) && same(a.DesignY, b.DesignY) &&
         same(a.ReferenceX, b.ReferenceX) && same(a.ReferenceY, b.ReferenceY) &&
         same(a.HorizontalUnitScale, b.HorizontalUnitScale) && same(a.UpX, b.UpX) &&
         same(a.UpY, b.UpY) && same(a.UpZ, b.UpZ) && same(a.NorthX, b.NorthX) &&
         same(a.NorthY, b.NorthY) && a.ScaleEstimation == b.ScaleEstimation &&
         same(a.UserScaleFactor, b.UserScaleFactor) &&
         a.SeaLevelCorrection == b.SeaLevelCorrection && a.MeshPoints == b.MeshPoints &&
         a.MeshFaces == b.MeshFaces && a.Definition == b.Definition;
}

TGeodataSearch SearchGeodata(const std::string& path, TFileSystem& fileSystem, bool wholeFile) {
  TGeodataSearch search;
  // A pipe can be read once only: nothing but a regular file is searched.
  struct stat status {};
  if (fileSystem.Stat(path, status) == 0 && !S_ISREG(status.st_mode)) return search;
  if (!wholeFile) {
    TTextReader head(path, kHeadBufferBytes, fileSystem);
    if (!MayHoldGeodata(head)) {
      search.Skipped = true;
      return search;
    }
  }
  const int descriptor = fileSystem.Open(path, O_RDONLY | O_CLOEXEC, 0);
  if (descriptor < 0) throw TIoError::FromErrno(path, errno);
  struct TClose {
    TFileSystem& FileSystem;
    int Descriptor;
    ~TClose() { FileSystem.Close(Descriptor); }
  } close{fileSystem, descriptor};
  if (fileSystem.Fstat(descriptor, status) != 0) throw TIoError::FromErrno(path, errno);
  if (!S_ISREG(status.st_mode)) return search;
  search.Found = FindAllGeodataIn([&](char* buffer, std::size_t size) -> std::size_t {
    for (;;) {
      const ssize_t got = fileSystem.Read(descriptor, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw TIoError::FromErrno(path, errno);
    }
  });
  return search;
}

std::optional<TGeodata> FindGeodata(const std::string& path, TFileSystem& fileSystem) {
  TGeodataSearch search = SearchGeodata(path, fileSystem);
  if (search.Found.empty()) return std::nullopt;
  return std::move(search.Found.front().Geodata);
}

bool GeodataFollows(TTextReader& rest) {
  std::string_view line;
  bool afterZero = false;
  while (rest.ReadLine(line)) {
    const std::string_view trimmed = Trimmed(line);
    if (afterZero && trimmed == kObjectName) return true;
    afterZero = trimmed == "0";
  }
  return false;
}

std::optional<TGeodata> FindGeodataIn(const TReadBytes& read, std::size_t chunkBytes) {
  std::vector<TFoundGeodata> found = FindAllGeodataIn(read, chunkBytes);
  if (found.empty()) return std::nullopt;
  return std::move(found.front().Geodata);
}

std::vector<TFoundGeodata> FindAllGeodataIn(const TReadBytes& read, std::size_t chunkBytes) {
  const std::size_t capacity = kCarryBytes + std::max(chunkBytes, kCarryBytes);
  const std::unique_ptr<char[]> buffer(new char[capacity]);
  char* bytes = buffer.get();
  // Before the first chunk a line end stands in for the start of the bytes;
  // it is not one of the drawing's.
  bytes[0] = '\n';
  std::size_t kept = 1;
  std::int64_t lineEndsBefore = -1;  // the drawing's line ends before bytes[0]
  std::vector<TFoundGeodata> found;
  // The object being gathered, from its "0" line up to the next object or
  // the bytes' end (its groups end at its next "0" group).
  std::string object;
  std::int32_t objectLine = 0;
  bool gathering = false;
  const auto finish = [&] {
    if (!gathering) return;
    gathering = false;
    TGeodata geodata = ParseGeodata(object);
    object.clear();
    if (found.empty() || !SameGeodata(found.front().Geodata, geodata))
      found.push_back({std::move(geodata), objectLine});
  };
  const auto gather = [&](std::size_t begin, std::size_t end) {
    if (!gathering || end <= begin || object.size() >= kMaxObjectBytes) return;
    object.append(bytes + begin, std::min(end - begin, kMaxObjectBytes - object.size()));
  };
  std::size_t from = 0;  // where the search goes on
  for (;;) {
    const std::size_t size = Fill(read, bytes, kept, capacity);
    const bool atEnd = size < capacity;
    std::size_t gathered = kept;  // the carried bytes were gathered with the last chunk
    // The name's first letter is rare among a drawing's numbers: memchr
    // runs at memory speed between the candidates.
    std::size_t at = from;
    for (; at + kObjectName.size() <= size; ++at) {
      const void* hit = std::memchr(bytes + at, kObjectName.front(), size - at);
      if (hit == nullptr) {
        at = size;
        break;
      }
      at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes);
      if (at + kObjectName.size() > size) break;
      if (std::memcmp(bytes + at, kObjectName.data(), kObjectName.size()) != 0) continue;
      bool undecided = false;
      const std::size_t start = GroupStart(bytes, size, at, atEnd, undecided);
      // The next chunk decides a hit whose line end this one does not hold.
      if (undecided) break;
      if (start == std::string_view::npos) continue;
      gather(gathered, start);
      finish();
      // The first, and one that differs from it, are all the caller needs.
      if (found.size() == 2) return found;
      gathering = true;
      gathered = start;
      // The line of the name, after the "0" line.
      objectLine = static_cast<std::int32_t>(std::min<std::int64_t>(
          lineEndsBefore + std::count(bytes, bytes + start, '\n') + 2, INT32_MAX));
    }
    gather(gathered, size);
    if (atEnd) {
      finish();
      return found;
    }
    // The chunk's tail is carried over: a name cut by the chunk's end, and
    // the lines before it; the search goes on where it stopped.
    const std::size_t shift = size - kCarryBytes;
    lineEndsBefore += std::count(bytes, bytes + shift, '\n');
    std::memmove(bytes, bytes + shift, kCarryBytes);
    kept = kCarryBytes;
    from = std::min(at, size) > shift ? std::min(at, size) - shift : 0;
  }
}

namespace {

// Joined by appending: GCC 12 warns falsely (-Wrestrict) on "<" + name.
std::string Joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string text;
  text.reserve(a.size() + b.size() + c.size());
  text.append(a).append(b).append(c);
  return text;
}

// The value of `name="..."` in the tag text; empty when it has none.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  const std::string key = Joined(" ", name, "=\"");
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t begin = at + key.size();
  const std::size_t end = tag.find('"', begin);
  return end == std::string_view::npos ? std::string_view() : tag.substr(begin, end - begin);
}

// The text between `<name>` and `</name>` in `body`; empty without it.
std::string_view Element(std::string_view body, std::string_view name) {
  const std::string open = Joined("<", name, ">");
  const std::string close = Joined("</", name, ">");
  const std::size_t begin = body.find(open);
  if (begin == std::string_view::npos) return {};
  const std::size_t end = body.find(close, begin);
  if (end == std::string_view::npos) return {};
  return Trimmed(body.substr(begin + open.size(), end - begin - open.size()));
}

// The opening tag `<name ...>` from its '<' to its '>'; empty without it.
std::string_view OpeningTag(std::string_view xml, std::string_view name) {
  const std::string open = Joined("<", name);
  for (std::size_t at = xml.find(open); at != std::string_view::npos;
       at = xml.find(open, at + 1)) {
    const std::size_t after = at + open.size();
    if (after < xml.size() && xml[after] != ' ' && xml[after] != '>' && xml[after] != '\n')
      continue;
    const std::size_t end = xml.find('>', after);
    if (end == std::string_view::npos) return {};
    return xml.substr(at, end - at + 1);
  }
  return {};
}

}  // namespace

TGeodataSystem ReadGeodataSystem(std::string_view definition) {
  TGeodataSystem system;
  std::string_view text = definition;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' ||
                           text.front() == '\r' || text.front() == '\t'))
    text.remove_prefix(1);
  if (!text.starts_with('<')) {
    system.Name = std::string(Trimmed(text.substr(0, text.find('\n'))));
    return system;
  }
  std::string_view tag = OpeningTag(text, "ProjectedCoordinateSystem");
  if (tag.empty()) {
    tag = OpeningTag(text, "GeographicCoordinateSystem");
    system.Geographic = !tag.empty();
  }
  system.Name = std::string(Attribute(tag, "id"));
  for (std::size_t at = text.find("<Alias"); at != std::string_view::npos;
       at = text.find("<Alias", at + 1)) {
    const std::size_t tagEnd = text.find('>', at);
    const std::size_t end = text.find("</Alias>", at);
    if (tagEnd == std::string_view::npos || end == std::string_view::npos) break;
    const std::string_view aliasTag = text.substr(at, tagEnd - at);
    const std::string_view body = text.substr(tagEnd, end - tagEnd);
    if (Attribute(aliasTag, "type") != "CoordinateSystem") continue;
    if (Element(body, "Namespace") != "EPSG Code") continue;
    const TIntegerParse code = ParseDxfInteger(Attribute(aliasTag, "id"));
    if (code.Complete && code.Value > 0) system.EpsgCode = code.Value;
    break;
  }
  return system;
}

}  // namespace vectrail
