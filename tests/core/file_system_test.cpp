#include "core/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::TempDir;

// A name beyond ASCII goes to the file system whole: on Windows through
// UTF-16, whatever the ANSI code page.
TEST(FileSystem, IsDirectory) {
  TempDir dir;
  const std::string umlaut = "Vermessung \xC3\xBC";
  std::filesystem::create_directory(dir.Path() / std::u8string(umlaut.begin(), umlaut.end()));
  const std::string file = dir.Write("plan.dxf", "0\nEOF\n");
  EXPECT_TRUE(IsDirectory(dir.Path().string()));
  EXPECT_TRUE(IsDirectory(dir.Path().string() + "/" + umlaut));
  EXPECT_FALSE(IsDirectory(dir.Path().string() + "/Vermessung u"));
  EXPECT_FALSE(IsDirectory(file));
  EXPECT_FALSE(IsDirectory(dir.File("missing")));
  EXPECT_FALSE(IsDirectory(""));
}

}  // namespace
}  // namespace vectrail
