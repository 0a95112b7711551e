// Cost of one Gauss-Krüger point carried to WGS84: through the entry point
// (the name resolved every time), through a transformation built once, in 80
// bits, in blocks as the writers take them (the double path where it prints
// alike), and the literal transcription for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "geodesy/transform_by_name.h"
#include "geodesy/transformation.h"
#ifdef VECTRAIL_HAVE_GEODESY_REFERENCE
#include "geodesy/reference_transform.h"
#endif

namespace {

using vectrail::TCoordinate;

// Points spread over strips 2 to 5, ±120 km about each central meridian,
// northings from 5,200 km to 6,160 km (about 47° to 55.5°); each coordinate
// a double, as drawings give them.
std::vector<TCoordinate> SpreadOfPoints() {
  constexpr int kStrips = 4;
  constexpr int kFirstStrip = 2;
  constexpr int kColumns = 16;
  constexpr int kRows = 64;
  constexpr long double kCentralEasting = 500000.0L;
  constexpr long double kHalfWidth = 120000.0L;
  constexpr long double kSouthNorthing = 5200000.0L;
  constexpr long double kNorthNorthing = 6160000.0L;
  std::vector<TCoordinate> points;
  for (int strip = kFirstStrip; strip < kFirstStrip + kStrips; ++strip)
    for (int column = 0; column < kColumns; ++column)
      for (int row = 0; row < kRows; ++row)
        points.push_back(
            {static_cast<double>(strip * 1000000.0L + kCentralEasting - kHalfWidth +
                                 2 * kHalfWidth * column / (kColumns - 1)),
             static_cast<double>(kSouthNorthing +
                                 (kNorthNorthing - kSouthNorthing) * row / (kRows - 1))});
  return points;
}

template <typename Transform>
void RunOverSpread(benchmark::State& state, Transform transform) {
  const std::vector<TCoordinate> points = SpreadOfPoints();
  for (auto _ : state)
    for (const TCoordinate& point : points) benchmark::DoNotOptimize(transform(point, "GK"));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

void BM_TransformToWGSGeo_GK(benchmark::State& state) {
  RunOverSpread(state, [](const TCoordinate& point, const char* name) {
    return vectrail::TransformToWGSGeo(point, name);
  });
}
BENCHMARK(BM_TransformToWGSGeo_GK);

void BM_PreparedTransform_GK(benchmark::State& state) {
  const vectrail::TTransformation prepared(vectrail::kGaussKruegerSystem);
  RunOverSpread(state, [&prepared](const TCoordinate& point, const char*) {
    return prepared.Transform(point);
  });
}
BENCHMARK(BM_PreparedTransform_GK);

// The writers' way: blocks, results that print alike at nine decimals.
void BM_TransformForNineDecimals_GK(benchmark::State& state) {
  constexpr int kNineDecimals = 9;
  const vectrail::TTransformation prepared(vectrail::kGaussKruegerSystem);
  const std::vector<TCoordinate> points = SpreadOfPoints();
  std::vector<TCoordinate> results(points.size());
  for (auto _ : state) {
    prepared.TransformForDecimals(points.data(), results.data(), points.size(), kNineDecimals);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}
BENCHMARK(BM_TransformForNineDecimals_GK);

#ifdef VECTRAIL_HAVE_GEODESY_REFERENCE
void BM_ReferenceTransformToWGSGeo_GK(benchmark::State& state) {
  RunOverSpread(state, [](const TCoordinate& point, const char* name) {
    return vectrail::reference::TransformToWGSGeo(point, name);
  });
}
BENCHMARK(BM_ReferenceTransformToWGSGeo_GK);
#endif

}  // namespace

BENCHMARK_MAIN();
