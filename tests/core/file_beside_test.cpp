#include "core/file_beside.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

// Counts the bytes that reads have brought in.
class TCountingFileSystem : public testing::TRecordingFileSystem {
 public:
  ssize_t Read(int descriptor, char* buffer, std::size_t size) override {
    const ssize_t got = TRecordingFileSystem::Read(descriptor, buffer, size);
    if (got > 0) BytesRead += static_cast<std::uint64_t>(got);
    return got;
  }
  std::uint64_t BytesRead = 0;
};

// A file up to its cap is read whole, its lines ended by '\n'; one byte
// more, in short lines or in one long one, and it is refused.
TEST(ReadSmallText, ReadsTheWholeFileOrRefusesItBeyondItsCap) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::uint64_t Cap;
    std::optional<std::string> Text;
  };
  const TCase cases[] = {
      {"CR LF lines filling the cap", "a\r\nbc\r\n", 7, "a\nbc\n"},
      {"no line end at the end", "a\nb", 3, "a\nb\n"},
      {"empty", "", 4, ""},
      {"short lines one byte over", "a\nb\nc\n", 5, std::nullopt},
      {"one line one byte over", std::string(65, 'x'), 64, std::nullopt},
      {"one line with its end over", std::string(64, 'x') + "\n", 64, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const testing::TempDir dir;
    EXPECT_EQ(ReadSmallText(dir.Write("plan.prj", c.Bytes), c.Cap), c.Text);
  }
}

// However long the one line of a file is, no more than the cap and a byte
// is read before it is refused.
TEST(ReadSmallText, StopsReadingAtItsCap) {
  const testing::TempDir dir;
  const std::string path = dir.Write("plan.wld", std::string(std::size_t{4} << 20, '0'));
  TCountingFileSystem fileSystem;
  EXPECT_EQ(ReadSmallText(path, 1024, fileSystem), std::nullopt);
  EXPECT_LE(fileSystem.BytesRead, 1025u);
}

}  // namespace
}  // namespace vectrail
