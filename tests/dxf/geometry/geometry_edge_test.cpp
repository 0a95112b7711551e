// Point counts by hand, exact fast paths, and input that must fail cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "dxf/geometry/arc_flattening.h"
#include "dxf/geometry/block_placement.h"
#include "dxf/geometry/bulge.h"
#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/ocs.h"
#include "dxf/geometry/spline_flattening.h"
#include "dxf/geometry/spline_interpolation.h"

namespace vectrail {
namespace {

// Checks the geometry functions where the answer can be worked out by hand, and where the input
// must be refused. A refusal has a form for each kind of function: the flattening and
// interpolation functions set a Fault, AppendBulgeSegment returns false and leaves the list as it
// was, OcsOf gives no value and PlacementsOf an empty list. The tests share no state beyond these
// constants and GoodCubic, which the spline cases spoil one field at a time.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct TSegmentCountCase {
  double radius, sweepDegrees, tolerance;
  std::size_t segments;
};

// By hand: the half step x of one chord must keep r(1 - cos x) <= t, so
// x <= acos(1 - t/r), n = ceil(sweep / 2x).
//   r 10, 90°, t 0.05: acos(0.995) = 0.1000417 rad, (π/2)/0.2000834 = 7.85 -> 8
//   r 10, 360°, t 0.05: 31.40 -> 32
//   r 1, 180°, t 1e-4: acos(0.9999) = 0.01414216, π/0.02828432 = 111.07 -> 112
//   r 1, 180°, t 1: acos(0) = π/2, n = 1; t >= 2r: one chord for any sweep
//   r 100, 10°, t 0.5: acos(0.995) = 0.1000417, 0.174533/0.200083 = 0.87 -> 1
TEST(ArcSegmentCount, LeastCountOfTheSagittaRule) {
  // The 350° row has t 2.5 against 2r = 2, so even a nearly whole circle comes down to one chord.
  const std::vector<TSegmentCountCase> cases = {
      {10, 90, 0.05, 8}, {10, 360, 0.05, 32}, {1, 180, 1e-4, 112},
      {1, 180, 1, 1},    {1, 350, 2.5, 1},    {100, 10, 0.5, 1},
  };
  for (const TSegmentCountCase& c : cases) {
    // ArcSegmentCount takes radians, while the arcs given to FlattenArc below hold degrees.
    const double sweep = c.sweepDegrees * std::numbers::pi / 180.0;
    EXPECT_EQ(ArcSegmentCount(c.radius, sweep, c.tolerance), c.segments)
        << c.radius << " " << c.sweepDegrees << " " << c.tolerance;
  }
}

TEST(ArcFlattening, QuarterCircleHasTheHandCountOfPoints) {
  const TCurvePoints flat = FlattenArc({{0, 0, 0}, 10.0, 0.0, 90.0, {0, 0, 1}}, 0.05);
  ASSERT_EQ(flat.Fault, TCurveFault::None);
  ASSERT_EQ(flat.Points.size(), 9u);  // 8 chords, see above
  // Doubles near 10 lie about 1.8e-15 apart, so this bound admits no value but 10 itself.
  EXPECT_NEAR(flat.Points.front().X, 10.0, 1e-15);
  EXPECT_NEAR(flat.Points.back().Y, 10.0, 1e-15);
}

TEST(Ocs, UprightExtrusionGivesThePointBitForBit) {
  const TVector3 p{3512345.678901234, 5567890.123456789, 123.456};
  const TVector3 wcs = OcsToWcs(kWorldZ, p);
  // Compares bytes, so a detour through computed axes that changed the last bit of a coordinate
  // would fail.
  EXPECT_EQ(std::memcmp(&wcs, &p, sizeof p), 0);
}

TEST(Ocs, MirroredExtrusionNegatesX) {
  // DXF reference: for N = (0,0,-1), Ax = Wy × N = (-1,0,0), Ay = N × Ax = (0,1,0).
  const TVector3 wcs = OcsToWcs(TVector3{0, 0, -1}, TVector3{2.5, -4.0, 7.0});
  // The sum 2.5·Ax - 4·Ay + 7·N is (-2.5, -4, -7). The axes hold only 0 and ±1, so nothing is
  // rounded and exact comparison is right.
  EXPECT_EQ(wcs.X, -2.5);
  EXPECT_EQ(wcs.Y, -4.0);
  EXPECT_EQ(wcs.Z, -7.0);
}

TEST(Ocs, UnusableExtrusionGivesNoSystem) {
  EXPECT_FALSE(OcsOf({0, 0, 0}));
  EXPECT_FALSE(OcsOf({kNaN, 0, 1}));
  EXPECT_FALSE(OcsOf({0, kInfinity, 1}));
  // OcsToWcs has no other way to report an unusable extrusion than NaN coordinates, which need
  // isnan because NaN equals nothing.
  EXPECT_TRUE(std::isnan(OcsToWcs(TVector3{0, 0, 0}, TVector3{1, 2, 3}).X));
}

TEST(Bulge, ZeroBulgeAndEqualEndsAppendOnlyTheEnd) {
  std::vector<TVector3> points{{0, 0, 0}};
  // The list already holds the start, and a call appends what comes after it. The straight segment
  // adds (3,4,0); the second call has no chord to bend, yet adds its end again, which makes three
  // points.
  ASSERT_TRUE(AppendBulgeSegment({0, 0, 0}, {3, 4, 0}, 0.0, 0.01, points));
  ASSERT_TRUE(AppendBulgeSegment({3, 4, 0}, {3, 4, 0}, 0.5, 0.01, points));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1], (TVector3{3, 4, 0}));
}

TEST(Bulge, HalfCircleOfBulgeOneGoesThroughTheApex) {
  // b = 1: 180°, counter-clockwise from (0,0) to (2,0) passes below, at (1,-1).
  std::vector<TVector3> points{{0, 0, 0}};
  ASSERT_TRUE(AppendBulgeSegment({0, 0, 0}, {2, 0, 0}, 1.0, 1e-3, points));
  // Starts at the height of both ends, so an arc bent the wrong way, above them, would leave 0
  // here and fail.
  double lowest = 0.0;
  for (const TVector3& p : points) lowest = std::min(lowest, p.Y);
  // Holds whether or not a vertex falls on the apex: a chord spanning it has its ends at most the
  // tolerance higher.
  EXPECT_NEAR(lowest, -1.0, 1e-3);
}

TEST(Bulge, HostileInputAppendsNothing) {
  const std::vector<double> bulges = {kNaN, kInfinity};
  for (double b : bulges) {
    std::vector<TVector3> points{{0, 0, 0}};
    // The list is seeded with one point to show that a refused segment neither adds to it nor
    // clears it.
    EXPECT_FALSE(AppendBulgeSegment({0, 0, 0}, {1, 0, 0}, b, 0.01, points));
    EXPECT_EQ(points.size(), 1u);
  }
  std::vector<TVector3> points;
  EXPECT_FALSE(AppendBulgeSegment({0, 0, 0}, {1, 0, 0}, 1.0, 0.0, points));
  // With radius 0.5, 1 - t/r rounds to exactly 1, and the sagitta rule alone would give a step of
  // 0.
  EXPECT_FALSE(AppendBulgeSegment({0, 0, 0}, {1, 0, 0}, 1.0, 1e-300, points));
  EXPECT_FALSE(AppendBulgeSegment({kNaN, 0, 0}, {1, 0, 0}, 1.0, 0.01, points));
  EXPECT_TRUE(points.empty());
}

struct TArcFaultCase {
  const char* name;
  TArc arc;
  double tolerance;
  TCurveFault fault;
};

TEST(ArcFlattening, HostileInputFailsWithItsReason) {
  // Equal angles count as an empty arc, not as a full turn. In the last row t/r is 1e-18, too
  // small to change 1 in a double; by the rule it would take some 5.5e8 chords, so the reason is
  // the number of points and not the input.
  const std::vector<TArcFaultCase> cases = {
      {"zero radius", {{0, 0, 0}, 0.0, 0, 90, {0, 0, 1}}, 0.01, TCurveFault::InvalidInput},
      {"negative radius", {{0, 0, 0}, -1.0, 0, 90, {0, 0, 1}}, 0.01, TCurveFault::InvalidInput},
      {"NaN centre", {{kNaN, 0, 0}, 1.0, 0, 90, {0, 0, 1}}, 0.01, TCurveFault::InvalidInput},
      {"NaN angle", {{0, 0, 0}, 1.0, kNaN, 90, {0, 0, 1}}, 0.01, TCurveFault::InvalidInput},
      {"zero tolerance", {{0, 0, 0}, 1.0, 0, 90, {0, 0, 1}}, 0.0, TCurveFault::InvalidInput},
      {"NaN tolerance", {{0, 0, 0}, 1.0, 0, 90, {0, 0, 1}}, kNaN, TCurveFault::InvalidInput},
      {"zero extrusion", {{0, 0, 0}, 1.0, 0, 90, {0, 0, 0}}, 0.01, TCurveFault::InvalidInput},
      {"equal angles", {{0, 0, 0}, 1.0, 45, 45, {0, 0, 1}}, 0.01, TCurveFault::Degenerate},
      {"tiny tolerance", {{0, 0, 0}, 1e6, 0, 90, {0, 0, 1}}, 1e-12, TCurveFault::TooManyPoints},
  };
  for (const TArcFaultCase& c : cases) {
    const TCurvePoints flat = FlattenArc(c.arc, c.tolerance);
    EXPECT_EQ(flat.Fault, c.fault) << c.name;
    EXPECT_TRUE(flat.Points.empty()) << c.name;
  }
  EXPECT_EQ(FlattenCircle({0, 0, 0}, 0.0, {0, 0, 1}, 0.1).Fault, TCurveFault::InvalidInput);
}

TEST(ArcFlattening, CircleWithAHugeToleranceIsStillATriangle) {
  // The tolerance exceeds the diameter, where an arc is content with one chord. A circle of one
  // chord would shrink to a point, so three are kept, and the start repeated at the end makes four
  // points.
  const TCurvePoints flat = FlattenCircle({0, 0, 0}, 1.0, {0, 0, 1}, 10.0);
  ASSERT_EQ(flat.Points.size(), 4u);
  EXPECT_EQ(flat.Points.front(), flat.Points.back());
}

TEST(EllipseFlattening, HostileInputFailsWithItsReason) {
  // One ellipse is carried through all the checks, so a spoiled field has to be mended before the
  // next is spoiled, or the earlier fault would answer for the later one.
  TEllipse e;
  e.MajorAxis = {0, 0, 0};
  EXPECT_EQ(FlattenEllipse(e, 0.01).Fault, TCurveFault::Degenerate);
  e.MajorAxis = {0, 0, 5};  // along the extrusion: no plane
  EXPECT_EQ(FlattenEllipse(e, 0.01).Fault, TCurveFault::Degenerate);
  e.MajorAxis = {5, 0, 0};
  e.Ratio = 0.0;
  EXPECT_EQ(FlattenEllipse(e, 0.01).Fault, TCurveFault::InvalidInput);
  e.Ratio = kNaN;
  EXPECT_EQ(FlattenEllipse(e, 0.01).Fault, TCurveFault::InvalidInput);
  e.Ratio = 0.5;
  e.EndParameter = kInfinity;
  EXPECT_EQ(FlattenEllipse(e, 0.01).Fault, TCurveFault::InvalidInput);
  e.EndParameter = 1.0;
  e.MajorAxis = {1e9, 0, 0};
  EXPECT_EQ(FlattenEllipse(e, 1e-9).Fault, TCurveFault::TooManyPoints);
}

TNurbs GoodCubic() {
  TNurbs n;
  n.Degree = 3;
  n.ControlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {6, 1, 0}};
  // Five control points of degree 3 need 5 + 3 + 1 = 9 knots. The ends are repeated four times,
  // with one inner knot at 0.5.
  n.Knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  return n;
}

TEST(SplineFlattening, HostileInputFailsWithoutHanging) {
  struct TCase {
    const char* name;
    TNurbs nurbs;
  };
  std::vector<TCase> cases;
  auto add = [&](const char* name, auto change) {
    // A fresh copy for each case, so that a case carries only its own fault.
    TNurbs n = GoodCubic();
    change(n);
    cases.push_back({name, n});
  };
  add("degree 0", [](TNurbs& n) { n.Degree = 0; });
  // Degree 7 would need at least 8 control points, and there are 5.
  add("degree above the control points", [](TNurbs& n) { n.Degree = 7; });
  add("huge degree", [](TNurbs& n) { n.Degree = 1'000'000; });
  // Filled with 1.0, the last knot, so the sequence still does not decrease and only the count is
  // wrong.
  add("too many knots", [](TNurbs& n) { n.Knots.resize(1'000'000, 1.0); });
  add("too few knots", [](TNurbs& n) { n.Knots.pop_back(); });
  add("all knots equal", [](TNurbs& n) { n.Knots.assign(n.Knots.size(), 2.0); });
  // Puts 2 before the closing 1s.
  add("decreasing knots", [](TNurbs& n) { n.Knots[4] = 2.0; });
  add("NaN knot", [](TNurbs& n) { n.Knots[4] = kNaN; });
  add("NaN control point", [](TNurbs& n) { n.ControlPoints[2].Y = kNaN; });
  // One weight for each of the five control points, so the count is right and only the zero is at
  // fault.
  add("zero weight", [](TNurbs& n) { n.Weights = {1, 1, 0, 1, 1}; });
  add("negative weight", [](TNurbs& n) { n.Weights = {1, -1, 1, 1, 1}; });
  add("weight count", [](TNurbs& n) { n.Weights = {1, 1, 1}; });
  for (const TCase& c : cases) {
    const TCurvePoints flat = FlattenNurbs(c.nurbs, 0.01);
    // Even the huge degree and the million knots must be refused as invalid input, not as too many
    // points.
    EXPECT_EQ(flat.Fault, TCurveFault::InvalidInput) << c.name;
    EXPECT_TRUE(flat.Points.empty()) << c.name;
  }
  EXPECT_EQ(FlattenNurbs(GoodCubic(), 0.0).Fault, TCurveFault::InvalidInput);
  // Curvature about 1 over a length of about 8 at 1e-13 needs some
  // 8·sqrt(1 / (8·1e-13)) = 9e6 chords, past the budget.
  const TCurvePoints tooFine = FlattenNurbs(GoodCubic(), 1e-13);
  EXPECT_EQ(tooFine.Fault, TCurveFault::TooManyPoints);
  EXPECT_TRUE(tooFine.Points.empty());
}

TEST(SplineInterpolation, PassesThroughCollinearFitPointsWhereEzdxfDividesByZero) {
  // Without tangents ezdxf's five-point estimate divides 0 by 0 on a
  // straight start; here the weights are 1/2 and the curve still passes
  // through each fit point.
  const std::vector<TVector3> fit = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {5, 0, 0}};
  const TFitSpline spline = InterpolateFitPoints(fit, std::nullopt);
  ASSERT_EQ(spline.Fault, TCurveFault::None);
  // Fit point k sits at knot k + 3 (the chord-length parameter).
  for (std::size_t k = 0; k < fit.size(); ++k) {
    // The ends are taken as exactly 0 and 1; the inner points 1, 2 and 3 read knots 4, 5 and 6.
    const double u = k == 0 ? 0.0 : (k + 1 == fit.size() ? 1.0 : spline.Nurbs.Knots[k + 3]);
    EXPECT_LE(Length(EvaluateNurbs(spline.Nurbs, u) - fit[k]), 1e-12) << k;
  }
}

TEST(SplineInterpolation, HostileInputFails) {
  const std::vector<TVector3> two = {{0, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(InterpolateFitPoints(two, std::nullopt).Fault, TCurveFault::InvalidInput);
  // Equal neighbours are a chord of length 0, over which a chord-length parameter would not
  // advance.
  const std::vector<TVector3> repeated = {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}};
  EXPECT_EQ(InterpolateFitPoints(repeated, std::nullopt).Fault, TCurveFault::InvalidInput);
  const std::vector<TVector3> nan = {{0, 0, 0}, {kNaN, 1, 0}, {2, 0, 0}};
  EXPECT_EQ(InterpolateFitPoints(nan, std::nullopt).Fault, TCurveFault::InvalidInput);
  const std::vector<TVector3> three = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  // The start tangent is the zero vector, which gives no direction.
  EXPECT_EQ(InterpolateFitPoints(three, std::pair{TVector3{}, TVector3{1, 0, 0}}).Fault,
            TCurveFault::InvalidInput);
}

TEST(BlockPlacement, HostileInsertsGiveNoPlacement) {
  TInsert insert;
  insert.Extrusion = {0, 0, 0};
  EXPECT_TRUE(PlacementsOf(insert).empty());
  // Reset before each change, so that one fault at a time is tested.
  insert = {};
  insert.RotationDegrees = kNaN;
  EXPECT_TRUE(PlacementsOf(insert).empty());
  insert = {};
  insert.ColumnCount = 0;
  EXPECT_TRUE(PlacementsOf(insert).empty());
  insert = {};
  // 100,000 columns by 100,000 rows ask for 1e10 placements, a product that does not fit in 32
  // bits.
  insert.ColumnCount = insert.RowCount = 100'000;
  insert.ColumnSpacing = insert.RowSpacing = 1.0;
  EXPECT_TRUE(PlacementsOf(insert).empty());
}

}  // namespace
}  // namespace vectrail
