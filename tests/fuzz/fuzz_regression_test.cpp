// Every input that once made a fuzz target fail, or that showed a fault the
// fuzz checks now catch, checked again as the target checks it. An input
// that fails while fuzzing is copied to tests/data/fuzz-regressions/TARGET
// (scripts/run-fuzzer.sh) and stays there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/command_line_check.h"
#include "fuzz/drawing_check.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

std::vector<std::filesystem::path> InputsOf(const std::string& target) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(VECTRAIL_TEST_DATA_DIR) / "fuzz-regressions" / target))
    inputs.push_back(entry.path());
  return inputs;
}

TEST(FuzzRegressions, Drawings) {
  const std::vector<std::filesystem::path> inputs = InputsOf("dxf");
  ASSERT_FALSE(inputs.empty());
  for (const std::filesystem::path& input : inputs)
    EXPECT_EQ(CheckDrawing(testing::ReadFileBytes(input.string())), "") << input;
}

TEST(FuzzRegressions, CommandLines) {
  const std::vector<std::filesystem::path> inputs = InputsOf("command_line");
  ASSERT_FALSE(inputs.empty());
  for (const std::filesystem::path& input : inputs)
    EXPECT_EQ(CheckCommandLine(testing::ReadFileBytes(input.string())), "") << input;
}

}  // namespace
}  // namespace vectrail
