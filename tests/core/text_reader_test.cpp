#include "core/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io_error.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

std::vector<std::string> ReadAll(const std::string& path, std::size_t bufferSize) {
  TTextReader reader(path, bufferSize);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class TextReaderLines : public ::testing::TestWithParam<LineCase> {};

// Every case is read with a tiny buffer too, so that lines and CR LF pairs
// straddle buffer refills and lines longer than the buffer are spilled.
TEST_P(TextReaderLines, SplitsAtLfAndCrLfKeepingEveryOtherByte) {
  const LineCase& c = GetParam();
  testing::TempDir dir;
  const std::string path = dir.Write("in.txt", c.bytes);
  for (std::size_t bufferSize : {std::size_t{2}, std::size_t{3}, std::size_t{7},
                                 TTextReader::kDefaultBufferSize}) {
    EXPECT_EQ(ReadAll(path, bufferSize), c.lines) << "buffer " << bufferSize;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextReaderLines,
    ::testing::Values(
        LineCase{"Empty", "", {}},
        LineCase{"Lf", "0\nSECTION\n", {"0", "SECTION"}},
        LineCase{"CrLf", "0\r\nSECTION\r\n", {"0", "SECTION"}},
        LineCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
        LineCase{"EmptyLines", "\n\r\n\n", {"", "", ""}},
        LineCase{"LoneCrKept", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        LineCase{"BlanksAndHighBytes", "  8 \n Stra\xDF" "e \n",
                 {"  8 ", " Stra\xDF" "e "}},
        LineCase{"NulByte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        LineCase{"LongLine", std::string(5000, 'x') + "\r\nshort\n",
                 {std::string(5000, 'x'), "short"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextReader, PeekDoesNotConsume) {
  testing::TempDir dir;
  const std::string path = dir.Write("in.txt", "AutoCAD Binary DXF\r\n");
  TTextReader reader(path, 10);
  EXPECT_EQ(reader.Peek(7), "AutoCAD");
  EXPECT_EQ(reader.Peek(100), "AutoCAD Bi");  // never more than the buffer holds
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "AutoCAD Binary DXF");
  EXPECT_EQ(reader.Peek(10), "");
}

TEST(TextReader, MissingFileRaisesIoErrorNamingFileAndReason) {
  testing::TempDir dir;
  const std::string path = dir.File("absent.dxf");
  try {
    TTextReader reader(path);
    FAIL() << "no error raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Path(), path);
    EXPECT_EQ(error.Reason(), "No such file or directory");
    EXPECT_EQ(std::string(error.what()), path + ": No such file or directory");
  }
}

TEST(TextReader, ReadingADirectoryRaisesIoError) {
  testing::TempDir dir;
  EXPECT_THROW(
      {
        TTextReader reader(dir.Path().string());
        std::string_view line;
        reader.ReadLine(line);
      },
      TIoError);
}

// The share read counts each line with its line end, whatever the buffer.
TEST(TextReader, CountsTheBytesOfTheLinesRead) {
  testing::TempDir dir;
  const std::string path = dir.Write("in.txt", "ab\r\ncdef\n\nxyz");
  for (std::size_t bufferSize : {std::size_t{2}, std::size_t{3}, TTextReader::kDefaultBufferSize}) {
    TTextReader reader(path, bufferSize);
    EXPECT_EQ(reader.TotalBytes(), 13u);
    std::vector<std::uint64_t> consumed;
    std::string_view line;
    while (reader.ReadLine(line)) consumed.push_back(reader.BytesConsumed());
    EXPECT_EQ(consumed, (std::vector<std::uint64_t>{4, 9, 10, 13})) << "buffer " << bufferSize;
  }
}

}  // namespace
}  // namespace vectrail
