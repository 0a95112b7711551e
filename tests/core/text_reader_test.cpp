/*
 * Checks how the reader cuts input into lines, counts the bytes it has consumed and reports
 * failures. The same text is read from memory and from a file with different buffer sizes, since
 * the place where a refill falls must not change the result. ReadLine hands out a view and returns
 * false at the end, and two helpers drain a reader through it. The failed read comes from a
 * recording file system told to fail one call on one file; the missing file and the directory use
 * the real one.
 */
#include "core/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io_error.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

// Copies each line out of the view before the next call, so the result does not depend on how long
// the reader keeps a line's bytes.
std::vector<std::string> ReadAll(TTextReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  return lines;
}

struct LineCase {
  const char* name;
  // A std::string rather than a C string, because the NulByte case holds a zero byte and gives its
  // length, 4, itself.
  std::string bytes;
  std::vector<std::string> lines;
};

class TextReaderLines : public ::testing::TestWithParam<LineCase> {};

// Every case is read from memory and from a file, with a tiny buffer too,
// so that lines and CR LF pairs straddle buffer refills and lines longer
// than the buffer are spilled.
TEST_P(TextReaderLines, SplitsAtLfAndCrLfKeepingEveryOtherByte) {
  const LineCase& c = GetParam();
  TTextReader inMemory = TTextReader::FromBytes(c.bytes, "in.txt");
  EXPECT_EQ(ReadAll(inMemory), c.lines) << "in memory";
  testing::TempDir dir;
  const std::string path = dir.Write("in.txt", c.bytes);
  // Read two bytes at a time, "a\r\nb" arrives as "a\r" and "\nb", which splits the CR LF pair.
  for (std::size_t bufferSize :
       {std::size_t{2}, std::size_t{3}, std::size_t{7}, TTextReader::kDefaultBufferSize}) {
    TTextReader file(path, bufferSize);
    EXPECT_EQ(ReadAll(file), c.lines) << "buffer " << bufferSize;
  }
}

// Only LF ends a line, and one CR directly before it goes with it: "c\r" at the end of the input
// keeps its CR.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReaderLines,
    ::testing::Values(LineCase{"Empty", "", {}},
                      LineCase{"Lf", "0\nSECTION\n", {"0", "SECTION"}},
                      LineCase{"CrLf", "0\r\nSECTION\r\n", {"0", "SECTION"}},
                      LineCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
                      LineCase{"EmptyLines", "\n\r\n\n", {"", "", ""}},
                      LineCase{"LoneCrKept", "a\rb\r\nc\r", {"a\rb", "c\r"}},
                      LineCase{"BlanksAndHighBytes",
                               "  8 \n Stra\xDF"
                               "e \n",
                               {"  8 ",
                                " Stra\xDF"
                                "e "}},
                      LineCase{"NulByte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
                      LineCase{"LongLine",
                               std::string(5000, 'x') + "\r\nshort\n",
                               {std::string(5000, 'x'), "short"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TextReader, PeekDoesNotConsume) {
  testing::TempDir dir;
  const std::string path = dir.Write("in.txt", "AutoCAD Binary DXF\r\n");
  TTextReader reader(path, 10);
  EXPECT_EQ(reader.Peek(7), "AutoCAD");
  EXPECT_EQ(reader.Peek(100), "AutoCAD Bi");  // never more than the buffer holds
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "AutoCAD Binary DXF");
  // The whole line with its CR LF has been consumed, so nothing is left to peek at.
  EXPECT_EQ(reader.Peek(10), "");

  TTextReader inMemory = TTextReader::FromBytes("AutoCAD Binary DXF\r\n", "in.txt");
  // From memory no buffer sets a limit: all 20 bytes come back.
  EXPECT_EQ(inMemory.Peek(100), "AutoCAD Binary DXF\r\n");
  ASSERT_TRUE(inMemory.ReadLine(line));
  EXPECT_EQ(inMemory.Peek(10), "");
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

TEST(TextReader, OpeningADirectoryRaisesIoError) {
  testing::TempDir dir;
  try {
    // The constructor itself has to throw, as no ReadLine follows.
    TTextReader reader(dir.Path().string());
    FAIL() << "no error raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Reason(), "Is a directory");
  }
}

// A read that fails half-way (a lost drive) is an error, not the end.
TEST(TextReader, FailedReadRaisesIoError) {
  testing::TempDir dir;
  const std::string path = dir.Write("in.txt", "first\nsecond\n");
  testing::TRecordingFileSystem fileSystem(dir.Path().string());
  TTextReader reader(path, 8, fileSystem);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  // The fault is set after the first line: the 8-byte buffer was filled with "first\nse", and the
  // second line needs another read.
  fileSystem.Fail("read", "in.txt", EIO);
  try {
    reader.ReadLine(line);
    FAIL() << "no error raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Path(), path);
    EXPECT_EQ(error.Reason(), "Input/output error");
  }
}

std::vector<std::uint64_t> ConsumedAfterEachLine(TTextReader& reader) {
  std::vector<std::uint64_t> consumed;
  std::string_view line;
  while (reader.ReadLine(line)) consumed.push_back(reader.BytesConsumed());
  return consumed;
}

// The share read counts each line with its line end, whatever the buffer.
TEST(TextReader, CountsTheBytesOfTheLinesRead) {
  constexpr std::string_view kText = "ab\r\ncdef\n\nxyz";
  // "ab" with CR LF ends at 4, "cdef" with LF at 9, the empty line at 10, and "xyz" without a line
  // end at 13.
  const std::vector<std::uint64_t> expected = {4, 9, 10, 13};
  testing::TempDir dir;
  const std::string path = dir.Write("in.txt", kText);
  for (std::size_t bufferSize :
       {std::size_t{2}, std::size_t{3}, TTextReader::kDefaultBufferSize}) {
    TTextReader reader(path, bufferSize);
    EXPECT_EQ(reader.TotalBytes(), 13u);
    EXPECT_EQ(ConsumedAfterEachLine(reader), expected) << "buffer " << bufferSize;
  }
  TTextReader inMemory = TTextReader::FromBytes(kText, "in.txt");
  EXPECT_EQ(inMemory.TotalBytes(), 13u);
  EXPECT_EQ(ConsumedAfterEachLine(inMemory), expected) << "in memory";
}

}  // namespace
}  // namespace vectrail
