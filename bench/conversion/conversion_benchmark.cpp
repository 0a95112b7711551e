// The whole conversion of a generated drawing of more than a million
// vertices: reading, transforming every vertex and writing the file, as the
// window and the command line run it. Reports vertices per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "benchmark_drawing.h"
#include "conversion/conversion_job.h"

namespace vectrail::bench {
namespace {

constexpr std::size_t kMinimumVertices = 1'000'000;

// The statuses go unread.
class TSilentHost : public TConversionHost {
 public:
  void ShowStatus(std::string_view) override {}
  bool ReportGroupCodeError(std::string_view) override { return true; }
  void ProcessPendingEvents() override {}
};

void RunConversionBenchmark(benchmark::State& state, TOutputFormat format) {
  const TBenchmarkDrawing& drawing = BenchmarkDrawing(kMinimumVertices);
  const std::string outputDir = std::filesystem::path(drawing.Path).parent_path().string();
  TConversionOptions options;
  options.Format = format;
  options.NameTag = true;
  TSilentHost host;
  std::string outputFile;
  for (auto _ : state) {
    const TConversionResult result = RunConversion(drawing.Path, outputDir, options, host);
    if (!result.Converted) state.SkipWithError("the conversion failed");
    outputFile = result.OutputFileName;
  }
  state.counters["vertices_per_second"] = benchmark::Counter(
      static_cast<double>(drawing.Vertices) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  std::error_code ignored;
  state.counters["output_MB"] =
      static_cast<double>(std::filesystem::file_size(outputFile, ignored)) / 1e6;
  std::filesystem::remove(outputFile, ignored);
}

void BM_ConvertToGpx(benchmark::State& state) {
  RunConversionBenchmark(state, TOutputFormat::Gpx);
}
void BM_ConvertToOsm(benchmark::State& state) {
  RunConversionBenchmark(state, TOutputFormat::Osm);
}

BENCHMARK(BM_ConvertToGpx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertToOsm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vectrail::bench

BENCHMARK_MAIN();
