// Cost of one Gauss-Krüger point carried to WGS84, as the writers pay it once
// per vertex: the library, and the literal transcription for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "geodesy/transform.h"
#ifdef VECTRAIL_HAVE_GEODESY_REFERENCE
#include "geodesy/reference_transform.h"
#endif

namespace {

using vectrail::TCoordinate;

// Points spread over strips 2 to 5, ±120 km about each central meridian,
// northings from 5,200 km to 6,160 km (about 47° to 55.5°).
std::vector<TCoordinate> SpreadOfPoints() {
  constexpr int Strips = 4;
  constexpr int FirstStrip = 2;
  constexpr int Columns = 16;
  constexpr int Rows = 64;
  constexpr long double CentralEasting = 500000.0L;
  constexpr long double HalfWidth = 120000.0L;
  constexpr long double SouthNorthing = 5200000.0L;
  constexpr long double NorthNorthing = 6160000.0L;
  std::vector<TCoordinate> points;
  for (int strip = FirstStrip; strip < FirstStrip + Strips; ++strip)
    for (int column = 0; column < Columns; ++column)
      for (int row = 0; row < Rows; ++row)
        points.push_back({strip * 1000000.0L + CentralEasting - HalfWidth +
                              2 * HalfWidth * column / (Columns - 1),
                          SouthNorthing + (NorthNorthing - SouthNorthing) * row / (Rows - 1)});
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
