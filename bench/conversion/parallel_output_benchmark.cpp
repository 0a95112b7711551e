// The output of a drawing model held in memory, on one thread and on the
// formatting pool and writer thread, into a temporary file that is never
// committed: what the threads bring, and what handing the entities over
// costs, apart from the reading.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "benchmark_model.h"
#include "conversion/parallel_output.h"
#include "core/temporary_file.h"
#include "geodesy/transformation.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"

namespace vectrail::bench {
namespace {

constexpr std::size_t kMinimumVertices = 300'000;

std::string OutputPath() {
  return (std::filesystem::temp_directory_path() / "vectrail-output-benchmark.out").string();
}

template <typename Formatter, typename... Arguments>
void RunOutput(benchmark::State& state, bool twoThreads, const Arguments&... arguments) {
  const TPolylines& polylines = BenchmarkModel(kMinimumVertices);
  const TTransformation transform(kGaussKruegerSystem);
  Formatter formatter(arguments...);
  for (auto _ : state) {
    TTemporaryFile file(OutputPath());  // removed again, uncommitted
    TTextWriter output(file);
    if (twoThreads) {
      // The output takes the entities over, as from the reader.
      state.PauseTiming();
      TPolylines entities = polylines;
      state.ResumeTiming();
      TParallelOutput parallel(output, transform,
                               [&] { return std::make_unique<Formatter>(arguments...); });
      for (TPolyline& entity : entities) parallel.Take(std::move(entity));
      parallel.Finish();
    } else {
      std::int32_t p = 0, lw = 0, l = 0;
      WriteEntities(output, polylines, formatter, transform, p, lw, l);
    }
    output.Close();
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(VertexCount(polylines)));
}

void BM_OneThreadGpx(benchmark::State& state) {
  RunOutput<TGpxFormatter>(state, false, "drawing.dxf");
}
void BM_TwoThreadsGpx(benchmark::State& state) {
  RunOutput<TGpxFormatter>(state, true, "drawing.dxf");
}
void BM_OneThreadOsm(benchmark::State& state) { RunOutput<TOsmFormatter>(state, false, true); }
void BM_TwoThreadsOsm(benchmark::State& state) { RunOutput<TOsmFormatter>(state, true, true); }

BENCHMARK(BM_OneThreadGpx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwoThreadsGpx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneThreadOsm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwoThreadsOsm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vectrail::bench

BENCHMARK_MAIN();
