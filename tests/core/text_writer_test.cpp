#include "core/text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/io_error.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

TEST(TextWriter, EndsEveryLineWithCrLfAcrossBufferFlushes) {
  testing::TempDir dir;
  const std::string path = dir.File("out.txt");
  std::string expected;
  {
    TTextWriter writer(path, 8);
    for (const char* text : {"<gpx>", "", "a line longer than the buffer", "\xE4"}) {
      writer.WriteLine(text);
      expected += text;
      expected += "\r\n";
    }
    writer.Close();
  }
  EXPECT_EQ(testing::ReadFileBytes(path), expected);
}

TEST(TextWriter, TruncatesAnExistingFile) {
  testing::TempDir dir;
  const std::string path = dir.Write("out.txt", "old content that is long");
  TTextWriter writer(path);
  writer.WriteLine("new");
  writer.Close();
  EXPECT_EQ(testing::ReadFileBytes(path), "new\r\n");
}

TEST(TextWriter, UncreatableFileRaisesIoError) {
  testing::TempDir dir;
  EXPECT_THROW(TTextWriter(dir.File("missing-dir/out.txt")), TIoError);
}

TEST(TextWriter, FullDeviceRaisesIoErrorAtFlushOrClose) {
  // /dev/full accepts the open and fails every write with ENOSPC.
  TTextWriter writer("/dev/full", 16);
  try {
    for (int i = 0; i < 10; ++i) writer.WriteLine("0123456789");
    writer.Close();
    FAIL() << "no error raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Path(), "/dev/full");
    EXPECT_EQ(error.Reason(), "No space left on device");
  }
}

}  // namespace
}  // namespace vectrail
