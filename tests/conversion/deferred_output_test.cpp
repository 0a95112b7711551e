// GPX waypoints ahead of the tracks on two threads: the tracks' text goes
// through a side file beside the output, which is gone in every outcome.
// The files are read back by xmllint, gpsbabel and osmium, the waypoints'
// positions compared with PROJ's cct.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/run_command.h"
#include "conversion/parallel_output.h"
#include "core/io_error.h"
#include "core/side_file.h"
#include "core/temporary_file.h"
#include "geodesy/coordinate_system.h"
#include "geodesy/transformation.h"
#include "support/proj_cct.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"
#include "writers/gpx_writer.h"
#include "writers/kml_writer.h"
#include "writers/osm_writer.h"
#include "writers/vertex_without_position.h"

namespace vectrail {
namespace {

using testing::Quoted;
using testing::RunCommand;
using testing::TempDir;
using testing::TRecordingFileSystem;

constexpr int kStrip = 3;  // eastings 3,5xx,xxx

// Lines of a few vertices with a POINT after every third, enough of them
// for many tasks, so that every thread formats; heights of
// either sign.
TPolylines Drawing(std::size_t entities) {
  TPolylines drawing;
  for (std::size_t i = 0; i < entities; ++i) {
    const double x = 3500000.0 + 7.0 * static_cast<double>(i);
    const double y = 5800000.0 + 3.0 * static_cast<double>(i % 1000);
    if (i % 4 == 3) {
      drawing.push_back(
          {TEntityKind::Point, false, "Mark", {{x, y, -2.5 + static_cast<double>(i % 9)}}});
    } else {
      drawing.push_back({TEntityKind::Line,
                         i % 2 == 1,
                         "Road",
                         {{x, y, 1.25}, {x + 5.0, y + 1.0, 1.5}, {x + 6.0, y + 4.0, 1.75}}});
    }
  }
  return drawing;
}

std::unique_ptr<TEntityFormatter> Formatter(bool gpx) {
  if (gpx) return std::make_unique<TGpxFormatter>("/plans/plan.dxf", TGpxOptions{true, true});
  return std::make_unique<TOsmFormatter>(true, true);
}

// Writes the drawing to `path` as the job does; the side file when the
// formatter defers. Raises what the run raises, after every object is gone.
void WriteFile(bool gpx, const TPolylines& drawing, const std::string& path,
               TFileSystem& fileSystem = SystemFileSystem()) {
  TTemporaryFile file(path, fileSystem);
  TTextWriter output(file);
  std::unique_ptr<TSideFile> deferred;
  if (Formatter(gpx)->Defers()) deferred = std::make_unique<TSideFile>(path, fileSystem);
  TParallelOutput parallel(
      output, TTransformation(kGaussKruegerSystem), [gpx] { return Formatter(gpx); },
      std::move(deferred));
  for (const TPolyline& entity : drawing) parallel.Take(TPolyline(entity));
  parallel.Finish();
  output.Close();
  file.Commit();
}

std::string OneThread(bool gpx, const TPolylines& drawing) {
  const TTransformation transform(kGaussKruegerSystem);
  TTextWriter output;
  std::int32_t polylines = 0, lwPolylines = 0, lines = 0;
  WriteEntities(output, drawing, *Formatter(gpx), transform, polylines, lwPolylines, lines);
  return std::string(output.Bytes());
}

std::vector<std::string> FilesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(DeferredOutput, WaypointsFirstAndSideFileGone) {
  const TPolylines drawing = Drawing(20000);
  const TempDir dir;
  const std::string path = dir.File("plan.gpx");
  WriteFile(true, drawing, path);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"plan.gpx"});
  const std::string file = testing::ReadFileBytes(path);
  EXPECT_EQ(file, OneThread(true, drawing));
  // Every wpt before the first trk (the GPX 1.1 schema's sequence).
  ASSERT_NE(file.find("<trk>"), std::string::npos);
  EXPECT_LT(file.rfind("<wpt "), file.find("<trk>"));

  const testing::TCommandResult lint = RunCommand("xmllint --noout " + Quoted(path));
  EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
  // gpsbabel reads the file and writes its waypoints again, to nine decimals.
  const testing::TCommandResult babel =
      RunCommand("gpsbabel -i gpx -f " + Quoted(path) + " -x nuketypes,tracks -o gpx -F -");
  ASSERT_EQ(babel.ExitCode, 0) << babel.Err;
  std::vector<TCoordinate> points;
  std::vector<double> heights;
  for (const TPolyline& entity : drawing) {
    if (entity.Kind != TEntityKind::Point) continue;
    points.push_back({entity.Vertices[0].X, entity.Vertices[0].Y});
    heights.push_back(entity.Vertices[0].Z);
  }
  const std::vector<testing::TLonLat> expected =
      testing::RunCct(testing::GaussKruegerPipeline(kStrip), points);
  ASSERT_EQ(expected.size(), points.size());
  std::size_t read = 0;
  for (std::size_t at = 0; (at = babel.Out.find("<wpt ", at)) != std::string::npos; ++at) {
    double latitude = 0, longitude = 0, altitude = 0;
    ASSERT_EQ(std::sscanf(babel.Out.c_str() + at, "<wpt lat=\"%lf\" lon=\"%lf\"> <ele>%lf",
                          &latitude, &longitude, &altitude),
              3)
        << babel.Out.substr(at, 80);
    ASSERT_LT(read, expected.size());
    // Within 1e-7 degrees, about a centimetre, as the other end-to-end checks.
    EXPECT_NEAR(latitude, static_cast<double>(expected[read].Latitude), 1e-7) << read;
    EXPECT_NEAR(longitude, static_cast<double>(expected[read].Longitude), 1e-7) << read;
    EXPECT_DOUBLE_EQ(altitude, heights[read]) << read;
    ++read;
  }
  EXPECT_EQ(read, points.size());
}

// Deferred text without a side file would vanish from the output unseen.
TEST(DeferredOutput, RefusedWithoutSideFile) {
  TTextWriter output;
  EXPECT_THROW(TParallelOutput(output, TTransformation(kGaussKruegerSystem),
                               [] { return Formatter(true); }),
               std::invalid_argument);
}

TEST(DeferredOutput, OsmNodesReadBackByOsmium) {
  const TPolylines drawing = Drawing(400);
  const TempDir dir;
  const std::string path = dir.File("plan.osm");
  WriteFile(false, drawing, path);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"plan.osm"});
  // 300 lines of three nodes and a way each, 100 lone nodes.
  const testing::TCommandResult nodes =
      RunCommand("osmium fileinfo -e -g data.count.nodes " + Quoted(path));
  const testing::TCommandResult ways =
      RunCommand("osmium fileinfo -e -g data.count.ways " + Quoted(path));
  EXPECT_EQ(nodes.Out, "1000\n") << nodes.Err;
  EXPECT_EQ(ways.Out, "300\n") << ways.Err;
}

// Whatever ends the run, neither the side file nor the output's temporary
// file stays, and no output appears.
TEST(DeferredOutput, SideFileGoneInEveryFailure) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* Name;
    const char* Call;  // the call that fails, on the temporary files
    int Error;
    std::size_t Unplaceable;  // entity given an infinite easting; 0: none
  } cases[] = {
      {"vertex without position in a deferred track", "", 0, 9001},
      {"vertex without position in a waypoint", "", 0, 9003},
      {"the side file cannot be read back", "read", EIO, 0},
      {"no room to write", "write", ENOSPC, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPolylines drawing = Drawing(12000);
    if (c.Unplaceable != 0) drawing[c.Unplaceable].Vertices[0].X = kInfinity;
    const TempDir dir;
    TRecordingFileSystem fileSystem(dir.Path().string());
    if (*c.Call != '\0') fileSystem.Fail(c.Call, "plan.gpx.~.tmp", c.Error);
    try {
      WriteFile(true, drawing, dir.File("plan.gpx"), fileSystem);
      ADD_FAILURE() << "the run succeeded";
    } catch (const TVertexWithoutPosition& vertex) {
      EXPECT_EQ(c.Unplaceable, vertex.EntityIndex());
    } catch (const TIoError& error) {
      EXPECT_EQ(error.Path(), dir.File("plan.gpx"));
      EXPECT_EQ(c.Unplaceable, 0u);
    }
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{});
  }
}

// KML's layers after the first wait in the side file and are read back
// layer by layer: the file is the one a single thread writes in memory,
// and a side file that cannot be read back at a layer's part fails the run
// naming the output, leaving nothing behind.
TEST(DeferredOutput, KmlLayersReadBackByParts) {
  TPolylines drawing;
  for (int i = 0; i < 3000; ++i) {
    const double x = 3500000.0 + 10.0 * i;
    drawing.push_back({TEntityKind::Line,
                       false,
                       i % 3 == 0   ? "A"
                       : i % 3 == 1 ? "B"
                                    : "C",
                       {{x, 5800000.0, 0}, {x + 5.0, 5800001.0, 0}}});
  }
  const auto kml = [] { return std::make_unique<TKmlFormatter>("/plans/plan.dxf"); };
  const auto write = [&](const std::string& path, TFileSystem& fileSystem) {
    TTemporaryFile file(path, fileSystem);
    TTextWriter output(file);
    TParallelOutput parallel(output, TTransformation(kGaussKruegerSystem), kml,
                             std::make_unique<TSideFile>(path, fileSystem));
    for (const TPolyline& entity : drawing) parallel.Take(TPolyline(entity));
    parallel.Finish();
    output.Close();
    file.Commit();
  };
  TTextWriter expected;
  std::int32_t polylines = 0, lwPolylines = 0, lines = 0;
  WriteEntities(expected, drawing, *kml(), TTransformation(kGaussKruegerSystem), polylines,
                lwPolylines, lines);
  const std::string file(expected.Bytes());
  std::size_t folders = 0;
  for (std::size_t at = file.find("<Folder>"); at != std::string::npos;
       at = file.find("<Folder>", at + 1))
    ++folders;
  ASSERT_EQ(folders, 3u);

  const TempDir dir;
  write(dir.File("plan.kml"), SystemFileSystem());
  EXPECT_EQ(testing::ReadFileBytes(dir.File("plan.kml")), file);

  for (const char* call : {"seek", "read"}) {
    SCOPED_TRACE(call);
    const TempDir failing;
    TRecordingFileSystem fileSystem(failing.Path().string());
    fileSystem.Fail(call, "plan.kml.~.tmp", EIO);
    try {
      write(failing.File("plan.kml"), fileSystem);
      ADD_FAILURE() << "the run succeeded";
    } catch (const TIoError& error) {
      EXPECT_EQ(error.Path(), failing.File("plan.kml"));
    }
    EXPECT_EQ(FilesIn(failing), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vectrail
