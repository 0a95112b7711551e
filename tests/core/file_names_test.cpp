// File names are UTF-8 throughout the program. On Windows they reach the
// system as UTF-16: through the ANSI calls, a name beyond the ANSI code
// page (Polish letters under Windows-1252) would be another name or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/paths.h"
#include "core/temporary_file.h"
#include "core/text_reader.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

// The names in the directory as the system holds them, in UTF-8.
std::set<std::string> NamesIn(const testing::TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}

TEST(FileNames, BeyondTheAnsiCodePageAreWrittenAndRead) {
  // "Łódź", Cyrillic and Japanese: no one ANSI code page has them all.
  const std::string names[] = {
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA.dxf",
      "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0 \xE5\x9C\xB0\xE5\x9B\xB3.gpx",
  };
  testing::TempDir dir;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = JoinPath(dir.Path().string(), name);
    for (const char* content : {"first\r\n", "0\nSECTION\n"}) {
      TTemporaryFile file(path);
      file.Write(content);
      file.Commit();
    }
    TTextReader reader(path);
    std::string_view line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "0");
  }
  EXPECT_EQ(NamesIn(dir), std::set<std::string>(std::begin(names), std::end(names)));
}

}  // namespace
}  // namespace vectrail
