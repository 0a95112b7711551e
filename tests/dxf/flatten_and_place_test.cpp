// The steps after reading, without a drawing: expected points by hand.
#include "dxf/flatten_and_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf_test_support.h"

namespace vectrail {
namespace {

using testing::Describe;

TPolyline Entity(bool closed, std::vector<TVertex> vertices, std::vector<std::int32_t> lines) {
  TPolyline entity;
  entity.Kind = TEntityKind::LwPolyline;
  entity.Closed = closed;
  entity.Layer = "A";
  entity.Vertices = std::move(vertices);
  entity.Lines = std::move(lines);
  return entity;
}

struct BulgeCase {
  const char* name;
  TPolyline entity;
  std::vector<double> bulges;
  std::string vertices;  // as Describe gives them
  std::vector<std::int32_t> lines;
};

class Bulges : public ::testing::TestWithParam<BulgeCase> {};

// Within 0.6 a half circle of radius 1 takes two chords: 1 - cos 45° is
// 0.29, 1 - cos 90° is 1.
TEST_P(Bulges, BecomeArcsLocatedAtTheirStartVertex) {
  const BulgeCase& c = GetParam();
  TPolyline entity = c.entity;
  FlattenBulges(entity, c.bulges, 0.6);
  EXPECT_EQ(Describe(entity), c.vertices);
  EXPECT_EQ(entity.Lines, c.lines);
}

const TPolyline kOpen = Entity(false, {{0, 0, 0}, {2, 0, 2}, {2, 2, 2}}, {12, 18, 22});
const TPolyline kClosed = Entity(true, {{0, 0, 0}, {2, 0, 0}}, {34, 38});

INSTANTIATE_TEST_SUITE_P(
    Segments, Bulges,
    ::testing::Values(
        // Counter-clockwise from (0,0) to (2,0) about (1,0): through (1,-1),
        // the height half-way.
        BulgeCase{"FirstSegment",
                  kOpen,
                  {1, 0, 0},
                  "LW 0 A: (0 0 0) (1 -1 1) (2 0 2) (2 2 2)",
                  {12, 12, 18, 22}},
        // Clockwise.
        BulgeCase{"Negative",
                  kOpen,
                  {-1, 0, 0},
                  "LW 0 A: (0 0 0) (1 1 1) (2 0 2) (2 2 2)",
                  {12, 12, 18, 22}},
        // The last vertex's bulge of an open polyline bends nothing.
        BulgeCase{"LastOfOpen", kOpen, {0, 0, 1}, Describe(kOpen), {12, 18, 22}},
        // Of a closed one, the segment back to the start: from (2,0) to
        // (0,0) through (1,1), the start not repeated.
        BulgeCase{
            "ClosingSegment", kClosed, {0, 1}, "LW 1 A: (0 0 0) (2 0 0) (1 1 0)", {34, 38, 38}},
        BulgeCase{"None", kOpen, {}, Describe(kOpen), {12, 18, 22}},
        BulgeCase{"NotOnePerVertex", kOpen, {1, 0}, Describe(kOpen), {12, 18, 22}}),
    [](const auto& test) { return std::string(test.param.name); });

// The arbitrary axis algorithm for (0,0,-1): Ax = Wy x Az = (-1,0,0),
// Ay = Az x Ax = (0,1,0), so (x,y,z) lies at (-x,y,-z).
TEST(OcsToWorld, TurnsTheVerticesByTheExtrusion) {
  const TPolyline given = Entity(false, {{1, 2, 3}, {-4, 5, 1}}, {1, 3});
  struct TCase {
    TVector3 Extrusion;
    std::string Vertices;
  };
  const TCase cases[] = {
      {{0, 0, -1}, "LW 0 A: (-1 2 -3) (4 5 -1)"},
      {{0, 0, 1}, Describe(given)},
      {{0, 0, 0}, Describe(given)},
      {{NAN, 0, 1}, Describe(given)},
  };
  for (const TCase& c : cases) {
    TPolyline entity = given;
    OcsToWorld(entity, c.Extrusion);
    EXPECT_EQ(Describe(entity), c.Vertices);
    EXPECT_EQ(entity.Lines, given.Lines);
  }
}

TEST(Place, MovesEveryVertexAndKeepsItsLine) {
  TPolyline entity = Entity(false, {{1, 2, 3}, {0, 0, 0}}, {7, 9});
  // Scaled by 2, then moved by (100, 0, 0).
  Place(entity, Translation({100, 0, 0}) * Scaling({2, 2, 2}));
  EXPECT_EQ(Describe(entity), "LW 0 A: (102 4 6) (100 0 0)");
  EXPECT_EQ(entity.Lines, (std::vector<std::int32_t>{7, 9}));
  Invert(entity);
  EXPECT_EQ(Describe(entity), "LW 0 A: (100 0 0) (102 4 6)");
  EXPECT_EQ(entity.Lines, (std::vector<std::int32_t>{9, 7}));
}

class TRecordingTolerance final : public TCurveTolerance {
 public:
  double InDrawingUnits(const TVertex& near) const override {
    Asked.push_back(near);
    return 0.3;
  }
  mutable std::vector<TVertex> Asked;
};

// The tolerance is asked where the curve lands, and shrunk by the norm
// sqrt(2² + 2² + 2²) = sqrt(12) of a placement that doubles.
TEST(ToleranceNear, AskedInTheWorldAndShrunkByThePlacement) {
  TRecordingTolerance tolerance;
  EXPECT_EQ(ToleranceNear(tolerance, nullptr, {1, 2, 3}), 0.3);
  const TAffine doubling = Translation({100, 0, 0}) * Scaling({2, 2, 2});
  EXPECT_NEAR(ToleranceNear(tolerance, &doubling, {1, 2, 3}), 0.3 / std::sqrt(12.0), 1e-15);
  ASSERT_EQ(tolerance.Asked.size(), 2u);
  EXPECT_EQ(tolerance.Asked[0].X, 1.0);
  EXPECT_EQ(tolerance.Asked[1].X, 102.0);
  EXPECT_EQ(tolerance.Asked[1].Y, 4.0);
  EXPECT_EQ(tolerance.Asked[1].Z, 6.0);
}

TEST(AppendCurve, TakesTheCurvesPointsAtTheEntitysLine) {
  struct TCase {
    TCurvePoints Curve;
    bool Writable;
    bool Closed;
    std::string Vertices;
  };
  const auto curve = [](std::vector<TVector3> points, TCurveFault fault = TCurveFault::None) {
    TCurvePoints result;
    result.Points = std::move(points);
    result.Fault = fault;
    return result;
  };
  const std::vector<TCase> cases = {
      {curve({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}), true, true,
       "A 0 A: (0 0 0) (1 0 0) (0 1 0)"},
      {curve({{0, 0, 0}, {1, 0, 0}}), true, false, "A 0 A: (0 0 0) (1 0 0)"},
      // Two equal points are no closed curve.
      {curve({{0, 0, 0}, {0, 0, 0}}), true, false, "A 0 A: (0 0 0) (0 0 0)"},
      {curve({{0, 0, 0}}), false, false, ""},
      {curve({{0, 0, 0}, {1, 0, 0}}, TCurveFault::TooManyPoints), false, false, ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(IsWritable(c.Curve), c.Writable);
    EXPECT_EQ(IsClosed(c.Curve), c.Closed);
    if (!c.Writable) continue;
    TPolyline entity;
    entity.Kind = TEntityKind::Arc;
    entity.Layer = "A";
    AppendCurve(entity, c.Curve, 7);
    EXPECT_EQ(Describe(entity), c.Vertices);
    EXPECT_EQ(entity.Lines, std::vector<std::int32_t>(entity.Vertices.size(), 7));
  }
}

}  // namespace
}  // namespace vectrail
