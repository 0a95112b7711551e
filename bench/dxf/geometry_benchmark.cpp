// Flattening speed of arcs, ellipses and splines, reported as time per
// written point.
#include <benchmark/benchmark.h>

#include <numbers>

#include "dxf/geometry/arc_flattening.h"
#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/spline_flattening.h"

namespace vectrail::bench {
namespace {

// Survey-like sizes: a 25 m radius at 1 cm in drawing units of metres.
constexpr double kTolerance = 0.01;

template <typename Flatten>
void Measure(benchmark::State& state, Flatten flatten) {
  std::size_t points = 0;
  for (auto _ : state) {
    const TCurvePoints result = flatten();
    // Keeps the compiler from dropping the flattening, whose points are otherwise only counted.
    benchmark::DoNotOptimize(result.Points.data());
    points += result.Points.size();
  }
  // The rate is points per second, and kInvert turns it into seconds per point: 1,000,000 points
  // in 0.02 s give 5e7 per second, inverted 2e-8 s, or 20 ns.
  state.counters["ns_per_point"] = benchmark::Counter(
      static_cast<double>(points), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["points"] =
      static_cast<double>(points) / static_cast<double>(state.iterations());
}

void BM_Arc(benchmark::State& state) {
  const TArc arc{{3512345.0, 5567890.0, 0.0}, 25.0, 10.0, 300.0, {0, 0, 1}};
  Measure(state, [&] { return FlattenArc(arc, kTolerance); });
}
BENCHMARK(BM_Arc);

void BM_ArcTiltedOcs(benchmark::State& state) {
  // The last vector leans away from the z axis and is a little short of unit length: the root of
  // 0.98, about 0.99.
  const TArc arc{{12.0, 5.0, 3.0}, 25.0, 10.0, 300.0, {0.3, -0.5, 0.8}};
  Measure(state, [&] { return FlattenArc(arc, kTolerance); });
}
BENCHMARK(BM_ArcTiltedOcs);

void BM_Ellipse(benchmark::State& state) {
  TEllipse ellipse;
  ellipse.Center = {3512345.0, 5567890.0, 0.0};
  // A 3-4-5 triangle: the major half-axis is 50 long, and the ratio of 0.4 makes the minor one 20.
  ellipse.MajorAxis = {30.0, 40.0, 0.0};
  ellipse.Ratio = 0.4;
  Measure(state, [&] { return FlattenEllipse(ellipse, kTolerance); });
}
BENCHMARK(BM_Ellipse);

TNurbs Spline(int degree, bool rational) {
  TNurbs nurbs;
  nurbs.Degree = degree;
  const int count = 40;
  for (int i = 0; i < count; ++i) {
    nurbs.ControlPoints.push_back({10.0 * i, (i % 2 ? 15.0 : -5.0) + 0.3 * i, 0.0});
    if (rational) nurbs.Weights.push_back(i % 3 == 0 ? 2.0 : 0.7);
  }
  // End knots are repeated degree + 1 times, so the curve starts and ends on its outer control
  // points. Degree 3 gives 4 zeros, 1 to 36, and 4 times 37: 44 knots, the 40 control points plus
  // degree plus 1.
  for (int i = 0; i <= degree; ++i) nurbs.Knots.push_back(0.0);
  for (int i = 1; i < count - degree; ++i) nurbs.Knots.push_back(i);
  for (int i = 0; i <= degree; ++i) nurbs.Knots.push_back(count - degree);
  return nurbs;
}

void BM_Spline(benchmark::State& state) {
  // The arguments arrive in the order of ArgNames: degree first, then 0 or 1 for the weights.
  const TNurbs nurbs = Spline(static_cast<int>(state.range(0)), state.range(1) != 0);
  Measure(state, [&] { return FlattenNurbs(nurbs, kTolerance); });
}
BENCHMARK(BM_Spline)
    ->ArgNames({"degree", "rational"})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({5, 0});

}  // namespace
}  // namespace vectrail::bench

BENCHMARK_MAIN();
