/*
 * Checks how paths are made absolute against the working directory. The test moves the process
 * into a temporary directory, asks for the current directory there and builds the expected paths
 * from that answer.
 */
#include "core/current_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::TempDir;

// Changes into a directory for one test and back.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  ~InDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(CurrentDirectory, AbsolutePath) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "survey");
  // Declared after dir, so it is destroyed first and the process has left the directory before dir
  // goes.
  const InDirectory inside(dir.Path());
  const std::string here = CurrentDirectory();
  EXPECT_EQ(std::filesystem::path(here), std::filesystem::current_path());
  const std::filesystem::path survey = std::filesystem::path(here) / "survey";
  // Dot segments and a trailing slash must vanish, an absolute path stays as it is, and an empty
  // path stays empty instead of becoming the current directory.
  const struct {
    std::string Path;
    std::string Expected;
  } cases[] = {
      {"plan.dxf", (std::filesystem::path(here) / "plan.dxf").string()},
      {"survey/plan.dxf", (survey / "plan.dxf").string()},
      {"./survey/../survey/./plan.dxf", (survey / "plan.dxf").string()},
      {"survey/", survey.string()},
      {(survey / "plan.dxf").string(), (survey / "plan.dxf").string()},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.Path), c.Expected) << c.Path;
}

}  // namespace
}  // namespace vectrail
