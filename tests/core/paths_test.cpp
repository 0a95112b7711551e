/*
 * Checks the path functions on plain strings; none of the cases creates a file. Two tables, each
 * with a Windows and a POSIX version chosen at compile time, feed the two tests. The first test
 * takes a path apart and changes its extension, the second joins a directory and a file name. The
 * expected texts show that paths are not tidied up: doubled separators and ".." stay as they are.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

namespace vectrail {
namespace {

struct PathCase {
  const char* path;
  const char* fileName;
  // One separator before the name is dropped, as in "/survey", but a root keeps its own ("/") and
  // so does a doubled one ("/data//").
  const char* fileDir;
  // The extension starts at the last dot of the name, so "site.plan.dxf" gives "site.plan.gpx";
  // the dot in "/dir.v2/plan" belongs to the directory, and ".gpx" is appended.
  const char* withGpx;
};

#ifdef _WIN32
// Windows: '\\' and '/' separate, ':' ends a drive name; "D:plan.dxf" is
// plan.dxf in drive D's current directory, "\\\\host\\share" a network share.
constexpr PathCase kPathCases[] = {
    {"D:\\survey\\plan.dxf", "plan.dxf", "D:\\survey", "D:\\survey\\plan.gpx"},
    {"D:/survey/plan.dxf", "plan.dxf", "D:/survey", "D:/survey/plan.gpx"},
    {"D:\\plan.dxf", "plan.dxf", "D:\\", "D:\\plan.gpx"},
    {"D:plan.dxf", "plan.dxf", "D:", "D:plan.gpx"},
    {"D:site.v2\\plan", "plan", "D:site.v2", "D:site.v2\\plan.gpx"},
    {"..\\plan.dxf", "plan.dxf", "..", "..\\plan.gpx"},
    {"\\plan.dxf", "plan.dxf", "\\", "\\plan.gpx"},
    {"\\\\host\\share\\plan.dxf", "plan.dxf", "\\\\host\\share", "\\\\host\\share\\plan.gpx"},
    {"C:\\Daten\\\xC5\x81\xC3\xB3"
     "d\xC5\xBA.dxf",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA.dxf",
     "C:\\Daten",
     "C:\\Daten\\\xC5\x81\xC3\xB3"
     "d\xC5\xBA.gpx"},
    {"plan.dxf", "plan.dxf", "", "plan.gpx"},
    {"", "", "", ".gpx"},
};
#else
// POSIX separators: only '/' delimits.
constexpr PathCase kPathCases[] = {
    {"/survey/plan.dxf", "plan.dxf", "/survey", "/survey/plan.gpx"},
    {"/data/site.plan.dxf", "site.plan.dxf", "/data", "/data/site.plan.gpx"},
    {"/data/site", "site", "/data", "/data/site.gpx"},
    {"/plan.dxf", "plan.dxf", "/", "/plan.gpx"},
    {"plan.dxf", "plan.dxf", "", "plan.gpx"},
    {"/dir.v2/plan", "plan", "/dir.v2", "/dir.v2/plan.gpx"},
    {"/data//plan.dxf", "plan.dxf", "/data//", "/data//plan.gpx"},
    {"/data/.hidden", ".hidden", "/data", "/data/.gpx"},
    {"D:\\survey\\plan.dxf", "D:\\survey\\plan.dxf", "", "D:\\survey\\plan.gpx"},
    {"", "", "", ".gpx"},
};
#endif

TEST(Paths, FileNameDirectoryAndExtension) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractFileName(c.path), c.fileName);
    EXPECT_EQ(ExtractFileDir(c.path), c.fileDir);
    EXPECT_EQ(ChangeFileExt(c.path, ".gpx"), c.withGpx);
  }
}

struct JoinCase {
  const char* directory;
  // A directory that ends in a separator gets a second one, and an empty one gives a path from the
  // root.
  const char* joined;
};

#ifdef _WIN32
constexpr JoinCase kJoinCases[] = {
    {"C:\\out", "C:\\out\\plan.gpx"},
    {"C:\\", "C:\\\\plan.gpx"},
    {"..", "..\\plan.gpx"},
    {"", "\\plan.gpx"},
    // The drive's current directory, not its root.
    {"T:", "T:plan.gpx"},
};
#else
constexpr JoinCase kJoinCases[] = {
    {"/out", "/out/plan.gpx"},
    {"/", "//plan.gpx"},
    {"", "/plan.gpx"},
    // ':' is a character of names on POSIX.
    {"T:", "T:/plan.gpx"},
};
#endif

TEST(Paths, JoinInsertsTheSeparatorExceptAfterADrive) {
  for (const JoinCase& c : kJoinCases) {
    SCOPED_TRACE(c.directory);
    EXPECT_EQ(JoinPath(c.directory, "plan.gpx"), c.joined);
  }
}

}  // namespace
}  // namespace vectrail
