/*
 * Checks that the writer ends each line with CR LF and otherwise passes bytes on as they are. It
 * runs in two forms, one that gathers the bytes in memory and one that sends them through a small
 * buffer into a temporary file, and both are held against the same expected text. For a file,
 * Close comes before Commit: the bytes still in the buffer have to be in the temporary file before
 * it takes its final name.
 */
#include "core/text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/io_error.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

// The last text is a single byte that is not valid UTF-8; it comes out unchanged.
constexpr const char* kLines[] = {"<gpx>", "", "a line longer than the buffer", "\xE4"};
constexpr const char* kWritten = "<gpx>\r\n\r\na line longer than the buffer\r\n\xE4\r\n";

TEST(TextWriter, EndsEveryLineWithCrLfInMemory) {
  TTextWriter writer;
  for (const char* text : kLines) writer.WriteLine(text);
  EXPECT_EQ(writer.Bytes(), kWritten);
}

TEST(TextWriter, WritesTheSameBytesToAFileAcrossBufferFlushes) {
  testing::TempDir dir;
  const std::string path = dir.File("out.txt");
  TTemporaryFile file(path);
  TTextWriter writer(file, 8);
  for (const char* text : kLines) writer.WriteLine(text);
  writer.Close();
  file.Commit();
  EXPECT_EQ(testing::ReadFileBytes(path), kWritten);
}

// Blocks formatted apart in memory and appended in order give the file
// that writing every line at once gives.
TEST(TextWriter, BlocksFormattedInMemoryJoinInOrder) {
  testing::TempDir dir;
  const std::string path = dir.File("out.txt");
  TTextWriter first;
  TTextWriter second;
  first.WriteLine(kLines[0]);
  first.WriteLine(kLines[1]);
  second.WriteLine(kLines[2]);
  second.WriteLine(kLines[3]);
  TTemporaryFile file(path);
  TTextWriter writer(file, 8);
  writer.Write(first.Bytes());
  writer.Write(second.Bytes());
  writer.Close();
  file.Commit();
  EXPECT_EQ(testing::ReadFileBytes(path), kWritten);
}

TEST(TextWriter, FullDeviceRaisesIoErrorNamingTheFile) {
  testing::TempDir dir;
  testing::TRecordingFileSystem fileSystem(dir.Path().string());
  fileSystem.Fail("write", "out.txt.~.tmp", ENOSPC);
  TTemporaryFile file(dir.File("out.txt"), fileSystem);
  TTextWriter writer(file, 16);
  try {
    // Ten lines of 12 bytes with their ends overflow the 16-byte buffer, so the write fails in
    // Close at the latest.
    for (int i = 0; i < 10; ++i) writer.WriteLine("0123456789");
    writer.Close();
    FAIL() << "no error raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Path(), dir.File("out.txt"));
    EXPECT_EQ(error.Reason(), "No space left on device");
  }
}

}  // namespace
}  // namespace vectrail
