#include "conversion/parallel_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/io_error.h"
#include "core/side_file.h"
#include "core/temporary_file.h"
#include "geodesy/coordinate_system.h"
#include "geodesy/transformation.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"
#include "writers/geojson_writer.h"
#include "writers/gpx_writer.h"
#include "writers/kml_writer.h"
#include "writers/osm_writer.h"
#include "writers/vertex_without_position.h"

namespace vectrail {
namespace {

using testing::TempDir;
using testing::TRecordingFileSystem;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An entity of this many vertices takes many tasks, as GPX and as OSM.
constexpr std::size_t kGiant = 70000;

// Entities of every size around a task's (none, one, two, many vertices,
// and entity 7 larger than a task, `largest` vertices), closed and open, on
// layers whose names fit a string's inline buffer and on ones that do not: a
// layer name that moves with its entity must still be the entity's. The
// layer changes every `layerRun` entities.
TPolylines Drawing(std::size_t entities, std::size_t largest = 9000, std::size_t layerRun = 1) {
  static constexpr std::size_t kSizes[] = {0, 1, 2, 60, 25, 2, 2, 7, 3, 2};
  static const std::string kLayers[] = {
      "Stra\xC3\x9F"
      "e",
      "A&B",
      "Flurst\xC3\xBC"
      "cke Au\xC3\x9F"
      "enbereich"};
  TPolylines drawing;
  for (std::size_t i = 0; i < entities; ++i) {
    TPolyline& entity = drawing.emplace_back();
    entity.Kind = i % 3 == 0   ? TEntityKind::Line
                  : i % 3 == 1 ? TEntityKind::Polyline
                               : TEntityKind::LwPolyline;
    entity.Closed = i % 2 == 1;
    entity.Layer = kLayers[(i / layerRun) % 3];
    const std::size_t size = i == 7 ? largest : kSizes[i % std::size(kSizes)];
    for (std::size_t v = 0; v < size; ++v)
      entity.Vertices.push_back(
          {3500000.0 + 10.0 * static_cast<double>(i) + 0.125 * static_cast<double>(v),
           5800000.0 + 0.5 * static_cast<double>(v), 0.0});
  }
  return drawing;
}

enum class TFormat { Gpx, Osm, Kml, GeoJson, OsmJoined };

std::unique_ptr<TEntityFormatter> FormatterFor(TFormat format) {
  switch (format) {
    case TFormat::Gpx: return std::make_unique<TGpxFormatter>("/plans/plan.dxf");
    case TFormat::Osm: return std::make_unique<TOsmFormatter>(true);
    case TFormat::Kml: return std::make_unique<TKmlFormatter>("/plans/plan.dxf");
    case TFormat::GeoJson: return std::make_unique<TGeoJsonFormatter>();
    case TFormat::OsmJoined: return std::make_unique<TOsmFormatter>(true, false, true);
  }
  return nullptr;
}

std::string OneThread(TFormat format, const TPolylines& drawing) {
  const TTransformation transform(kGaussKruegerSystem);
  TTextWriter output;
  std::int32_t polylines = 0, lwPolylines = 0, lines = 0;
  WriteEntities(output, drawing, *FormatterFor(format), transform, polylines, lwPolylines,
                lines);
  return std::string(output.Bytes());
}

// The output on several threads, `threads` formatting (0: as many as the
// machine has).
struct TThreads {
  TThreads(TFormat format, TTextWriter& output, std::size_t threads = 0)
      : parallel(
            output, TTransformation(kGaussKruegerSystem),
            [format] { return FormatterFor(format); }, SideFileFor(format), threads) {}

  // Where a formatter that defers puts its text behind the rest.
  std::unique_ptr<TSideFile> SideFileFor(TFormat format) const {
    if (!FormatterFor(format)->Defers()) return nullptr;
    return std::make_unique<TSideFile>(dir.File("plan.out"));
  }

  const testing::TempDir dir;

  // Hands each entity over as the reader does, a copy that it then owns.
  void Read(const TPolylines& drawing) {
    for (const TPolyline& entity : drawing) parallel.Take(TPolyline(entity));
  }

  TParallelOutput parallel;
};

struct TCase {
  const char* Name;
  TFormat Format;
  std::size_t Entities;
  std::size_t Largest = 9000;
  std::size_t Threads = 0;
  std::size_t LayerRun = 1;
  bool Meeting = false;  // the drawing's entities and vertices meet (Meeting())
};

// The drawing with every 37th entity on the same ground, and the vertices
// of each coming back every 500, so that joined nodes are found in earlier
// tasks, in the same task and in later tasks of a giant entity.
TPolylines Meeting(TPolylines drawing) {
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    std::vector<TVertex>& vertices = drawing[i].Vertices;
    for (std::size_t v = 0; v < vertices.size(); ++v) {
      vertices[v].X =
          3500000.0 + 10.0 * static_cast<double>(i % 37) + 0.125 * static_cast<double>(v % 500);
      vertices[v].Y = 5800000.0 + 0.5 * static_cast<double>(v % 500);
    }
  }
  return drawing;
}

class ParallelOutput : public ::testing::TestWithParam<TCase> {};

TEST_P(ParallelOutput, WritesTheBytesThatOneThreadWrites) {
  const TCase& c = GetParam();
  const TPolylines drawing = c.Meeting ? Meeting(Drawing(c.Entities, c.Largest, c.LayerRun))
                                       : Drawing(c.Entities, c.Largest, c.LayerRun);
  TTextWriter output;
  {
    TThreads two(c.Format, output, c.Threads);
    two.Read(drawing);
    two.parallel.Finish();
    // Counted by hand from Drawing(): every third entity, from the first, a LINE.
    const TEntityCounts& counts = two.parallel.Counts();
    EXPECT_EQ(counts[TEntityKind::Line], static_cast<std::int32_t>((c.Entities + 2) / 3));
    EXPECT_EQ(counts[TEntityKind::Polyline], static_cast<std::int32_t>((c.Entities + 1) / 3));
    EXPECT_EQ(counts[TEntityKind::LwPolyline], static_cast<std::int32_t>(c.Entities / 3));
  }
  // Where the texts part, not a diff of megabytes, which gtest cannot afford.
  const std::string whole = OneThread(c.Format, drawing);
  const std::string_view written = output.Bytes();
  const auto parted = std::mismatch(written.begin(), written.end(), whole.begin(), whole.end());
  const std::size_t at = static_cast<std::size_t>(parted.first - written.begin());
  EXPECT_EQ(written.size(), whole.size());
  EXPECT_EQ(written.substr(at, 200), std::string_view(whole).substr(at, 200))
      << "at byte " << at;
  if (!c.Meeting) return;
  // Joined: no two nodes at one position, and they are far fewer than the
  // vertices (at most 500 on each of the 37 grounds).
  std::set<std::string_view> locations;
  for (std::size_t node = written.find("<node "); node != std::string_view::npos;
       node = written.find("<node ", node + 1)) {
    const std::size_t lat = written.find("lat=", node);
    const std::string_view location = written.substr(lat, written.find('/', lat) - lat);
    EXPECT_TRUE(locations.insert(location).second) << location;
  }
  EXPECT_LE(locations.size(), 37u * 500u);
  EXPECT_GT(locations.size(), 500u);
}

// From no entity to many more than the queue holds, so that every thread
// formats; a giant entity early, among ordinary tasks; one formatting
// thread and more than the machine's cores. KML's folders follow runs of a
// layer, which here cross the batches of 1024 entities. Joined OSM nodes
// take their ids in the file's order whatever thread formats their
// vertices.
INSTANTIATE_TEST_SUITE_P(
    Drawings, ParallelOutput,
    ::testing::Values(
        TCase{"EmptyGpx", TFormat::Gpx, 0}, TCase{"OneEntityOsm", TFormat::Osm, 1},
        TCase{"ManyTasksGpx", TFormat::Gpx, 3000}, TCase{"ManyTasksOsm", TFormat::Osm, 3000},
        TCase{"GiantEntityGpx", TFormat::Gpx, 3000, kGiant},
        TCase{"GiantEntityOsm", TFormat::Osm, 3000, kGiant},
        TCase{"OneThreadOsm", TFormat::Osm, 3000, kGiant, 1},
        TCase{"FourThreadsGpx", TFormat::Gpx, 3000, kGiant, 4},
        TCase{"EmptyKml", TFormat::Kml, 0},
        TCase{"LayerRunsKml", TFormat::Kml, 3000, 9000, 0, 700},
        TCase{"LayerRunsOneThreadKml", TFormat::Kml, 3000, 9000, 1, 1023},
        TCase{"ManyTasksGeoJson", TFormat::GeoJson, 3000, kGiant},
        TCase{"JoinedOsm", TFormat::OsmJoined, 3000, kGiant, 0, 1, true},
        TCase{"JoinedOneThreadOsm", TFormat::OsmJoined, 3000, kGiant, 1, 1, true},
        TCase{"JoinedFourThreadsOsm", TFormat::OsmJoined, 3000, kGiant, 4, 1, true}),
    [](const ::testing::TestParamInfo<TCase>& test) { return test.param.Name; });

// Vertices without a position far apart: the first one in the drawing's
// order is raised, whichever thread formats it and whenever, also when it
// lies in a later task of a giant entity.
TEST(ParallelOutputFailure, RaisesTheFirstVertexWithoutPositionInTheDrawing) {
  struct TFailure {
    std::size_t Entity;
    std::size_t Vertex;
  };
  struct TFailureCase {
    TFormat Format;
    std::size_t Largest;
    std::vector<TFailure> Failures;  // the first in the drawing's order first
  };
  const TFailureCase cases[] = {
      {TFormat::Gpx, 9000, {{1203, 10}, {2801, 0}}},
      {TFormat::Osm, 9000, {{3, 59}, {1203, 10}}},
      {TFormat::Osm, kGiant, {{7, 65000}, {1203, 10}}},
      {TFormat::Gpx, kGiant, {{2999, 1}}},
  };
  for (const TFailureCase& c : cases) {
    TPolylines drawing = Drawing(3000, c.Largest);
    for (const TFailure& failure : c.Failures)
      drawing[failure.Entity].Vertices[failure.Vertex].Y = kInfinity;
    const TFailure& first = c.Failures.front();
    drawing[first.Entity].Vertices[first.Vertex].X = 1234.5;  // told apart from the others
    TTextWriter output;
    TThreads two(c.Format, output);
    two.Read(drawing);
    try {
      two.parallel.Finish();
      ADD_FAILURE() << "no failure raised, entity " << first.Entity;
    } catch (const TVertexWithoutPosition& vertex) {
      EXPECT_EQ(vertex.EntityIndex(), first.Entity);
      EXPECT_EQ(vertex.VertexIndex(), first.Vertex);
      EXPECT_EQ(two.parallel.FailedVertex().X, 1234.5) << "entity " << first.Entity;
      EXPECT_EQ(two.parallel.FailedVertex().Y, kInfinity) << "entity " << first.Entity;
    }
  }
}

// Records the largest single write to the file.
class TLargestWriteFileSystem : public TRecordingFileSystem {
 public:
  using TRecordingFileSystem::TRecordingFileSystem;
  ssize_t Write(int descriptor, const char* bytes, std::size_t size) override {
    std::size_t largest = Largest.load();
    while (size > largest && !Largest.compare_exchange_weak(largest, size)) {
    }
    return TRecordingFileSystem::Write(descriptor, bytes, size);
  }
  std::atomic<std::size_t> Largest{0};
};

// The giant entity's text (some 4 MB as GPX) never waits in memory whole:
// no write to the file comes near its size, while the file holds it.
TEST(ParallelOutput, WritesAGiantEntityInBoundedPieces) {
  const TempDir dir;
  TLargestWriteFileSystem fileSystem(dir.Path().string());
  const TPolylines drawing = Drawing(3000, kGiant);
  const std::string whole = OneThread(TFormat::Gpx, drawing);
  {
    TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
    TTextWriter output(file, 64 * 1024);
    TThreads two(TFormat::Gpx, output);
    two.Read(drawing);
    two.parallel.Finish();
    output.Close();
    file.Commit();
  }
  EXPECT_EQ(testing::ReadFileBytes(dir.File("plan.gpx")), whole);
  // A task's text, at most 4,096 steps of a vertex each at 128 bytes, may
  // go in one write beside the buffer; the giant entity alone is 70,000
  // vertices of some 60 bytes.
  EXPECT_GT(whole.size(), 4'000'000u);
  EXPECT_LT(fileSystem.Largest.load(), 4096 * 128 + 64 * 1024u);
}

// The disk fills in the middle of the file, on the writer's write.
TEST(ParallelOutputFailure, RaisesTheWriteFailure) {
  const TempDir dir;
  TRecordingFileSystem fileSystem(dir.Path().string());
  fileSystem.Fail("write", "plan.gpx.~.tmp", ENOSPC);
  TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
  TTextWriter output(file, 4096);
  const TPolylines drawing = Drawing(3000);
  TThreads two(TFormat::Gpx, output);
  two.Read(drawing);
  try {
    two.parallel.Finish();
    ADD_FAILURE() << "no failure raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Reason(), "No space left on device");
  }
}

// A run that ends while reading (a group-code error, say) leaves the output
// where it stopped: the start of the file, never a task out of its place.
TEST(ParallelOutputFailure, AbandonedOutputHoldsTheStartOfTheFile) {
  const TPolylines drawing = Drawing(3000);
  TTextWriter output;
  {
    TThreads two(TFormat::Osm, output);
    two.Read(drawing);
  }
  const std::string whole = OneThread(TFormat::Osm, drawing);
  EXPECT_EQ(whole.substr(0, output.Bytes().size()), output.Bytes());
  EXPECT_LT(output.Bytes().size(), whole.size());
}

}  // namespace
}  // namespace vectrail
