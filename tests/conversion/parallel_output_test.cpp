#include "conversion/parallel_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/io_error.h"
#include "core/temporary_file.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/vertex_without_position.h"

namespace vectrail {
namespace {

using testing::TempDir;
using testing::TRecordingFileSystem;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Entities of every size around a chunk's (none, one, two, many vertices,
// and entity 7 larger than a chunk, `largest` vertices), closed and open, on layers whose names
// fit a string's inline buffer and on ones that do not: a layer name that
// moves with its entity must not be read from where the entity was.
TPolylines Drawing(std::size_t entities, std::size_t largest = 9000) {
  static constexpr std::size_t kSizes[] = {0, 1, 2, 60, 25, 2, 2, 7, 3, 2};
  static const std::string kLayers[] = {"Stra\xC3\x9F" "e", "A&B",
                                        "Flurst\xC3\xBC" "cke Au\xC3\x9F" "enbereich"};
  TPolylines drawing;
  for (std::size_t i = 0; i < entities; ++i) {
    TPolyline& entity = drawing.emplace_back();
    entity.Kind = i % 3 == 0 ? kKindLine : i % 3 == 1 ? kKindPolyline : kKindLwPolyline;
    entity.Closed = i % 2 == 1;
    entity.Layer = kLayers[i % 3];
    const std::size_t size = i == 7 ? largest : kSizes[i % std::size(kSizes)];
    for (std::size_t v = 0; v < size; ++v)
      entity.Vertices.push_back({3500000.0 + 10.0 * static_cast<double>(i) + 0.125 * static_cast<double>(v),
                                 5800000.0 + 0.5 * static_cast<double>(v), 0.0});
  }
  return drawing;
}

enum class TFormat { Gpx, Osm };

std::unique_ptr<TEntityFormatter> FormatterFor(TFormat format, const TTransformation& transform) {
  if (format == TFormat::Gpx) return std::make_unique<TGpxFormatter>(transform, "/plans/plan.dxf");
  return std::make_unique<TOsmFormatter>(transform, true);
}

std::string OneThread(TFormat format, const TPolylines& drawing) {
  const TTransformation transform(kGaussKruegerSystem);
  TTextWriter output;
  std::int32_t polylines = 0, lwPolylines = 0, lines = 0;
  WriteEntities(output, drawing, *FormatterFor(format, transform), polylines, lwPolylines, lines);
  return std::string(output.Bytes());
}

// Hands `drawing` over as the reader does: the list grows an entity at a
// time (its entries moving whenever it grows), and every `every` entities
// all but the last are reported finished.
void Read(const TPolylines& drawing, TPolylines& list, TParallelOutput& parallel,
          std::size_t every) {
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    list.push_back(drawing[i]);
    if (every != 0 && i % every == 0) parallel.EntitiesFinished(list.size() - 1);
  }
}

// An entity of this many vertices is written straight to the file.
constexpr std::size_t kGiant = 70000;

struct TCase {
  const char* Name;
  TFormat Format;
  std::size_t Entities;
  std::size_t Every;  // 0: the list is read whole before the output starts
  std::size_t Largest = 9000;
};

class ParallelOutput : public ::testing::TestWithParam<TCase> {};

TEST_P(ParallelOutput, WritesTheBytesThatOneThreadWrites) {
  const TCase& c = GetParam();
  const TPolylines drawing = Drawing(c.Entities, c.Largest);
  const TTransformation transform(kGaussKruegerSystem);
  const TTransformation helperTransform(kGaussKruegerSystem);
  TTextWriter output;
  TPolylines list;
  {
    const auto formatter = FormatterFor(c.Format, transform);
    const auto helperFormatter = FormatterFor(c.Format, helperTransform);
    TParallelOutput parallel(output, list, *formatter, *helperFormatter);
    Read(drawing, list, parallel, c.Every);
    parallel.Finish();
  }
  EXPECT_EQ(output.Bytes(), OneThread(c.Format, drawing));
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ParallelOutput,
    ::testing::Values(TCase{"EmptyGpx", TFormat::Gpx, 0, 1},
                      TCase{"OneEntityOsm", TFormat::Osm, 1, 1},
                      TCase{"HandedOverWhileReadingGpx", TFormat::Gpx, 3000, 1},
                      TCase{"HandedOverWhileReadingOsm", TFormat::Osm, 3000, 1},
                      TCase{"HandedOverRarelyOsm", TFormat::Osm, 3000, 97},
                      TCase{"AllAfterReadingGpx", TFormat::Gpx, 3000, 0},
                      TCase{"GiantEntityWhileReadingOsm", TFormat::Osm, 3000, 1, kGiant},
                      TCase{"GiantEntityAfterReadingGpx", TFormat::Gpx, 3000, 0, kGiant}),
    [](const ::testing::TestParamInfo<TCase>& info) { return info.param.Name; });

// Two vertices without a position far apart: the first one in the drawing's
// order is reported, whichever thread formats it and whenever.
TEST(ParallelOutputFailure, RaisesTheFirstVertexWithoutPositionInTheDrawing) {
  for (const std::size_t every : {std::size_t{0}, std::size_t{1}}) {
    TPolylines drawing = Drawing(3000);
    drawing[1203].Vertices[10].X = kInfinity;
    drawing[2801].Vertices[0].Y = kInfinity;
    const TTransformation transform(kGaussKruegerSystem);
    const TTransformation helperTransform(kGaussKruegerSystem);
    TTextWriter output;
    TPolylines list;
    TGpxFormatter formatter(transform, "plan.dxf");
    TGpxFormatter helperFormatter(helperTransform, "plan.dxf");
    TParallelOutput parallel(output, list, formatter, helperFormatter);
    Read(drawing, list, parallel, every);
    try {
      parallel.Finish();
      ADD_FAILURE() << "no failure raised, every " << every;
    } catch (const TVertexWithoutPosition& vertex) {
      EXPECT_EQ(vertex.EntityIndex(), 1203u) << "every " << every;
      EXPECT_EQ(vertex.VertexIndex(), 10u) << "every " << every;
    }
  }
}

TEST(ParallelOutputFailure, RaisesAFailureInAnEntityWrittenStraightToTheFile) {
  TPolylines drawing = Drawing(3000, kGiant);
  drawing[7].Vertices[65000].Y = kInfinity;
  drawing[1203].Vertices[10].X = kInfinity;
  const TTransformation transform(kGaussKruegerSystem);
  const TTransformation helperTransform(kGaussKruegerSystem);
  TTextWriter output;
  TOsmFormatter formatter(transform, false);
  TOsmFormatter helperFormatter(helperTransform, false);
  TParallelOutput parallel(output, drawing, formatter, helperFormatter);
  try {
    parallel.Finish();
    ADD_FAILURE() << "no failure raised";
  } catch (const TVertexWithoutPosition& vertex) {
    EXPECT_EQ(vertex.EntityIndex(), 7u);
    EXPECT_EQ(vertex.VertexIndex(), 65000u);
  }
}

TEST(ParallelOutputFailure, RaisesTheHelpersWriteFailure) {
  const TempDir dir;
  TRecordingFileSystem fileSystem(dir.Path().string());
  fileSystem.Fail("write", "plan.gpx.~.tmp", ENOSPC);
  TTemporaryFile file(dir.File("plan.gpx"), fileSystem);
  TTextWriter output(file, 4096);
  const TPolylines drawing = Drawing(3000);
  const TTransformation transform(kGaussKruegerSystem);
  const TTransformation helperTransform(kGaussKruegerSystem);
  TGpxFormatter formatter(transform, "plan.dxf");
  TGpxFormatter helperFormatter(helperTransform, "plan.dxf");
  TParallelOutput parallel(output, drawing, formatter, helperFormatter);
  try {
    parallel.Finish();
    ADD_FAILURE() << "no failure raised";
  } catch (const TIoError& error) {
    EXPECT_EQ(error.Reason(), "No space left on device");
  }
}

// A run that ends while reading (a group-code error, say) leaves the output
// where it stopped: the start of the file, never a chunk out of its place.
TEST(ParallelOutputFailure, AbandonedOutputHoldsTheStartOfTheFile) {
  const TPolylines drawing = Drawing(3000);
  const TTransformation transform(kGaussKruegerSystem);
  const TTransformation helperTransform(kGaussKruegerSystem);
  TTextWriter output;
  TPolylines list;
  {
    const auto formatter = FormatterFor(TFormat::Osm, transform);
    const auto helperFormatter = FormatterFor(TFormat::Osm, helperTransform);
    TParallelOutput parallel(output, list, *formatter, *helperFormatter);
    Read(drawing, list, parallel, 1);
  }
  const std::string whole = OneThread(TFormat::Osm, drawing);
  EXPECT_EQ(whole.substr(0, output.Bytes().size()), output.Bytes());
  EXPECT_LT(output.Bytes().size(), whole.size());
}

}  // namespace
}  // namespace vectrail
