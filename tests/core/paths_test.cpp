#include "core/paths.h"

#include <gtest/gtest.h>

namespace vectrail {
namespace {

struct PathCase {
  const char* path;
  const char* fileName;
  const char* fileDir;
  const char* withGpx;
};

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

TEST(Paths, FileNameDirectoryAndExtension) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractFileName(c.path), c.fileName);
    EXPECT_EQ(ExtractFileDir(c.path), c.fileDir);
    EXPECT_EQ(ChangeFileExt(c.path, ".gpx"), c.withGpx);
  }
}

TEST(Paths, JoinAlwaysInsertsTheSeparator) {
  EXPECT_EQ(JoinPath("/out", "plan.gpx"), "/out/plan.gpx");
  EXPECT_EQ(JoinPath("/", "plan.gpx"), "//plan.gpx");
  EXPECT_EQ(JoinPath("", "plan.gpx"), "/plan.gpx");
}

}  // namespace
}  // namespace vectrail
