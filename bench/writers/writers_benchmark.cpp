// The output side alone: the nine-decimal coordinate text, and the GPX and
// OSM writers on one thread on a drawing model held in memory, formatted
// into memory, so that a slowdown shows apart from reading and from the
// file system.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark_model.h"
#include "core/text_writer.h"
#include "geodesy/transformation.h"
#include "writers/coordinate_format.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"

namespace vectrail::bench {
namespace {

constexpr std::size_t kMinimumVertices = 300'000;
constexpr std::size_t kValues = 4096;

// Latitudes and longitudes of Germany, as 80-bit values with all bits set.
std::vector<Extended> Coordinates() {
  std::mt19937_64 random(20091006);
  std::uniform_real_distribution<double> latitude(47.0, 55.5), longitude(5.5, 15.5),
      rest(0.0, 1e-15);
  std::vector<Extended> values;
  for (std::size_t i = 0; i < kValues; ++i)
    values.push_back((i % 2 == 0 ? latitude(random) : longitude(random)) +
                     static_cast<Extended>(rest(random)));
  return values;
}

void RunFormat(benchmark::State& state, std::size_t width) {
  const std::vector<Extended> values = Coordinates();
  std::string line;
  for (auto _ : state) {
    for (const Extended value : values) {
      line.clear();
      AppendCoordinate(line, value, width);
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_AppendCoordinateGpx(benchmark::State& state) { RunFormat(state, kGpxCoordinateWidth); }
void BM_AppendCoordinateOsm(benchmark::State& state) { RunFormat(state, kUnpadded); }

void BM_WriteGpx(benchmark::State& state) {
  const TPolylines& polylines = BenchmarkModel(kMinimumVertices);
  const TTransformation transform(kGaussKruegerSystem);
  std::int32_t p = 0, lw = 0, l = 0;
  for (auto _ : state) {
    TTextWriter output;  // in memory: the formatting, not the disk
    WriteGpx(output, polylines, p, lw, l, "drawing.dxf", transform);
    output.Close();
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(VertexCount(polylines)));
}

void BM_WriteOsm(benchmark::State& state) {
  const TPolylines& polylines = BenchmarkModel(kMinimumVertices);
  const TTransformation transform(kGaussKruegerSystem);
  std::int32_t p = 0, lw = 0, l = 0;
  for (auto _ : state) {
    TTextWriter output;  // in memory: the formatting, not the disk
    WriteOsm(output, polylines, p, lw, l, true, transform);
    output.Close();
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(VertexCount(polylines)));
}

BENCHMARK(BM_AppendCoordinateGpx);
BENCHMARK(BM_AppendCoordinateOsm);
BENCHMARK(BM_WriteGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOsm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vectrail::bench

BENCHMARK_MAIN();
