// A write that fails on the device while a writer runs reaches the caller
// as TIoError, whichever the format.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/io_error.h"
#include "core/temporary_file.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

struct TFailedWriteCase {
  const char* Output;  // the file written, under the temporary name beside it
  void (*Write)(TTextWriter& output);
};

TEST(WriterFailure, FailedWriteRaisesIoError) {
  const TFailedWriteCase cases[] = {
      {"out.gpx",
       [](TTextWriter& output) {
         std::int32_t p = 0, lw = 0, l = 0;
         WriteGpx(output, {testing::WorkedExampleLine()}, p, lw, l, "plan.dxf",
                  testing::PositionsAsVertices());
       }},
      {"out.osm",
       [](TTextWriter& output) {
         std::int32_t p = 0, lw = 0, l = 0;
         WriteOsm(output, {testing::WorkedExampleLine()}, p, lw, l, true,
                  testing::PositionsAsVertices());
       }},
  };
  // Small enough that the writer's own lines reach the file.
  constexpr std::size_t kTinyBuffer = 16;
  for (const TFailedWriteCase& c : cases) {
    SCOPED_TRACE(c.Output);
    testing::TempDir dir;
    testing::TRecordingFileSystem fileSystem(dir.Path().string());
    fileSystem.Fail("write", std::string(c.Output) + ".~.tmp", ENOSPC);
    TTemporaryFile file(dir.File(c.Output), fileSystem);
    TTextWriter output(file, kTinyBuffer);
    EXPECT_THROW(c.Write(output), TIoError);
  }
}

}  // namespace
}  // namespace vectrail
