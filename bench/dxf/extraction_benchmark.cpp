// Throughput and memory of ReadEntities on a generated drawing of more than a
// million vertices. Reports MB/s of DXF text, and the memory of the drawing
// model: counted from the capacities it holds, and as the growth of the
// resident set while the model is alive.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include <string_view>
#include <utility>

#include "benchmark_drawing.h"
#include "core/text_reader.h"
#include "dxf/entity_reader.h"

namespace vectrail::bench {
namespace {

constexpr std::size_t kMinimumVertices = 1'000'000;
constexpr std::size_t kSmallStringCapacity = 15;  // libstdc++ keeps these inline

class TSilentHost : public TDxfHost {
 public:
  void ShowStatus(std::string_view) override {}
  bool ReportGroupCodeError(std::string_view) override { return true; }
};

double PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;  // reported in KiB
}

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  double totalPages = 0.0;
  double residentPages = 0.0;
  statm >> totalPages >> residentPages;
  return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The bytes the model holds, from the sizes and capacities of its parts.
// The list's spare capacity is left out: it is never written, so it takes
// address space but no memory.
double ModelBytes(const TPolylines& polylines) {
  std::size_t bytes = polylines.size() * sizeof(TPolyline);
  for (const TPolyline& entity : polylines) {
    bytes += entity.Vertices.capacity() * sizeof(TVertex);
    if (entity.Layer.capacity() > kSmallStringCapacity) bytes += entity.Layer.capacity() + 1;
  }
  return static_cast<double>(bytes);
}

double ListSpareBytes(const TPolylines& polylines) {
  return static_cast<double>((polylines.capacity() - polylines.size()) * sizeof(TPolyline));
}

void Extract(benchmark::State& state, bool invert) {
  const TBenchmarkDrawing& drawing = BenchmarkDrawing(kMinimumVertices);
  // Heap left free by an earlier run would hide the growth.
  malloc_trim(0);
  const double residentBefore = ResidentBytes();
  TSilentHost host;
  TPolylines polylines;
  std::size_t vertices = 0;
  for (auto _ : state) {
    TTextReader input(drawing.Path);
    if (!ReadEntities(input, polylines, invert, host)) {
      state.SkipWithError("the extraction failed");
      return;
    }
    benchmark::DoNotOptimize(polylines.data());
  }
  for (const TPolyline& entity : polylines) vertices += entity.Vertices.size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * drawing.Bytes));
  state.counters["file_MB"] = static_cast<double>(drawing.Bytes) / 1e6;
  state.counters["entities"] = static_cast<double>(polylines.size());
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["model_MB"] = ModelBytes(polylines) / 1e6;
  state.counters["list_spare_MB"] = ListSpareBytes(polylines) / 1e6;
  if (vertices > 0)
    state.counters["model_B_per_vertex"] =
        ModelBytes(polylines) / static_cast<double>(vertices);
  state.counters["RSS_growth_MB"] = (ResidentBytes() - residentBefore) / 1e6;
  state.counters["process_peak_RSS_MB"] = PeakResidentBytes() / 1e6;
}

void BM_ReadEntitiesAll(benchmark::State& state) { Extract(state, false); }
void BM_ReadEntitiesInverted(benchmark::State& state) { Extract(state, true); }

// Every entity handed to a sink that drops it: the reading without a list
// that grows, as the conversion reads.
void BM_ReadEntitiesDropped(benchmark::State& state) {
  class TDroppingSink : public TEntitySink {
   public:
    void Take(TPolyline&& entity) override {
      ++Entities;
      TPolyline dropped = std::move(entity);
    }
    std::size_t Entities = 0;
  };
  const TBenchmarkDrawing& drawing = BenchmarkDrawing(kMinimumVertices);
  TSilentHost host;
  TDroppingSink sink;
  for (auto _ : state) {
    TTextReader input(drawing.Path);
    if (!ReadEntities(input, sink, false, host)) {
      state.SkipWithError("the extraction failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * drawing.Bytes));
  state.counters["entities"] = static_cast<double>(sink.Entities / state.iterations());
}

// The text reader alone, the floor under every extraction.
void BM_ReadLinesOnly(benchmark::State& state) {
  const TBenchmarkDrawing& drawing = BenchmarkDrawing(kMinimumVertices);
  for (auto _ : state) {
    TTextReader input(drawing.Path);
    std::string_view line;
    std::size_t lines = 0;
    while (input.ReadLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * drawing.Bytes));
}

// Run one benchmark per process (--benchmark_filter) for a process peak of
// that benchmark alone.
BENCHMARK(BM_ReadEntitiesDropped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEntitiesAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEntitiesInverted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLinesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vectrail::bench

BENCHMARK_MAIN();
