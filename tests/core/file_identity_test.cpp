#include "core/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/paths.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::TempDir;

// Two spellings of one file are one file; two files are two. On Windows
// stat's st_ino is always 0, so that every two files of a volume looked the
// same there.
TEST(FileIdentity, SameFileUnderAnyNameOtherFilesDiffer) {
  TempDir dir;
  const std::string root = dir.Path().string();
  const std::string a = dir.Write("a.gpx", "a");
  const std::string b = dir.Write("b.gpx", "b");
  std::filesystem::create_directory(dir.Path() / "sub");
  std::filesystem::create_hard_link(a, dir.Path() / "linked.gpx");

  const std::optional<TFileIdentity> identityOfA = IdentityOfFile(a);
  ASSERT_TRUE(identityOfA.has_value());
  const std::string sameSpellings[] = {
      root + "/./a.gpx", JoinPath(JoinPath(JoinPath(root, "sub"), ".."), "a.gpx"),
      dir.File("linked.gpx"),
#ifdef _WIN32
      JoinPath(root, "A.GPX"),  // names are told apart without letter case
#endif
  };
  for (const std::string& spelling : sameSpellings) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(IdentityOfFile(spelling), identityOfA);
    EXPECT_TRUE(IsSameFile(spelling, a));
  }
  const std::optional<TFileIdentity> identityOfB = IdentityOfFile(b);
  ASSERT_TRUE(identityOfB.has_value());
  EXPECT_NE(identityOfB, identityOfA);
  EXPECT_NE(IdentityOfFile(dir.File("sub")), identityOfA);
  EXPECT_EQ(IdentityOfFile(dir.File("absent.gpx")), std::nullopt);
  EXPECT_FALSE(IsSameFile(a, b));
  EXPECT_FALSE(IsSameFile(dir.File("sub"), a));
  // An output not written yet is no input, nor is it the same as another
  // such output.
  EXPECT_FALSE(IsSameFile(a, dir.File("absent.gpx")));
  EXPECT_FALSE(IsSameFile(dir.File("absent.gpx"), dir.File("absent.gpx")));
}

}  // namespace
}  // namespace vectrail
