// Curves, coordinate systems and placements against ezdxf's geometry for the
// same input (tests/data/geometry/cases.txt).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "curve_checks.h"
#include "dxf/geometry/arc_flattening.h"
#include "dxf/geometry/block_placement.h"
#include "dxf/geometry/bulge.h"
#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/ocs.h"
#include "dxf/geometry/spline_flattening.h"
#include "dxf/geometry/spline_interpolation.h"
#include "oracle_cases.h"
#include "support/ellipse_placement.h"

namespace vectrail::test {
namespace {

// Picks out the "dense" records in file order. The index counts dense records only, so other keys
// in between do not shift it, and from and count address a run of samples: from 722 with count 361
// gives the third curve of a case with 361 samples per curve. With the defaults the whole case is
// returned; a run that reaches past the last sample comes back shorter, without an error.
std::vector<TVector3> Dense(const TOracleCase& c, std::size_t from = 0,
                            std::size_t count = SIZE_MAX) {
  std::vector<TVector3> points;
  std::size_t index = 0;
  for (const TRecord& r : c.Records) {
    if (r.Key != "dense") continue;
    if (index >= from && points.size() < count) points.push_back(At(r.Values, 0));
    ++index;
  }
  return points;
}

// The case must hold a tolerance record, since First returns null for an absent key and the result
// is dereferenced at once.
double ToleranceOf(const TOracleCase& c) { return c.First("tolerance")->Values[0]; }

// Layout of an "arc" record: centre in 0 to 2, radius in 3, start and end angle in 4 and 5,
// extrusion in 6 to 8. The braces fill TArc by position, so this order is tied to the order of its
// members.
TArc ArcOf(const std::vector<double>& v) { return {At(v, 0), v[3], v[4], v[5], At(v, 6)}; }

// Kind is not used inside. It only makes every alias below a fixture type of its own, which is why
// the tags are declared in passing and need no definition.
template <typename Kind>
class OracleCases : public ::testing::TestWithParam<TOracleCase> {};

// gtest appends this to the test's name, so the names in the case file have to be unique within a
// kind and made of letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<TOracleCase>& info) {
  return info.param.Name;
}

using ArcOracle = OracleCases<struct ArcTag>;
TEST_P(ArcOracle, PointsOnTheArcAndChordsWithinTolerance) {
  const TOracleCase& c = GetParam();
  const TArc arc = ArcOf(c.First("arc")->Values);
  // A full circle is recognised by exactly 0 and 360. The exact comparison works because both
  // numbers come straight from the case file; an arc from 0 to 350 takes the FlattenArc branch.
  const bool circle = arc.StartAngle == 0.0 && arc.EndAngle == 360.0;
  const TCurvePoints flat =
      circle ? FlattenCircle(arc.Center, arc.Radius, arc.Extrusion, ToleranceOf(c))
             : FlattenArc(arc, ToleranceOf(c));
  ASSERT_EQ(flat.Fault, TCurveFault::None);
  const std::vector<TVector3> dense = Dense(c);
  ExpectOnEllipse(flat.Points, EllipseOf(*c.First("ellipse")), dense);
  ExpectWithinTolerance(flat.Points, dense, ToleranceOf(c));
  if (circle) {
    // Compared for equality, not nearness: a flattened circle has to end on the very point it
    // began with.
    EXPECT_EQ(flat.Points.front(), flat.Points.back());
  }
}
INSTANTIATE_TEST_SUITE_P(Ezdxf, ArcOracle, ::testing::ValuesIn(ReadOracleCases("arc")),
                         CaseName);

using BulgeOracle = OracleCases<struct BulgeTag>;
TEST_P(BulgeOracle, SegmentFollowsEzdxfArcFromStartToEnd) {
  const TOracleCase& c = GetParam();
  // Layout of a "bulge" record: start x and y, end x and y, the bulge, the elevation both ends
  // share, then the extrusion in 6 to 8.
  const std::vector<double>& v = c.First("bulge")->Values;
  const TVector3 start{v[0], v[1], v[5]}, end{v[2], v[3], v[5]};
  const TVector3 extrusion = At(v, 6);
  // The list is seeded with the start before the segment is appended, so the front checked below
  // is this seed and the back is the last point appended.
  std::vector<TVector3> ocsPoints{start};
  ASSERT_TRUE(AppendBulgeSegment(start, end, v[4], ToleranceOf(c), ocsPoints));
  std::vector<TVector3> points;
  // The segment is built in object coordinates while the expected values are world coordinates.
  // The change of system keeps lengths, so the tolerance used for flattening still applies
  // afterwards.
  for (const TVector3& p : ocsPoints) points.push_back(OcsToWcs(extrusion, p));
  const std::vector<double>& ends = c.First("ends")->Values;
  EXPECT_LE(Length(points.front() - At(ends, 0)), 1e-12);
  EXPECT_LE(Length(points.back() - At(ends, 3)), 1e-12);
  const std::vector<TVector3> dense = Dense(c);
  ExpectOnEllipse(points, EllipseOf(*c.First("ellipse")), dense);
  ExpectWithinTolerance(points, dense, ToleranceOf(c));
}
INSTANTIATE_TEST_SUITE_P(Ezdxf, BulgeOracle, ::testing::ValuesIn(ReadOracleCases("bulge")),
                         CaseName);

using EllipseOracle = OracleCases<struct EllipseTag>;
TEST_P(EllipseOracle, PointsOnTheEllipseAndChordsWithinTolerance) {
  const TOracleCase& c = GetParam();
  // Two ellipses in the same layout: "input" is what gets flattened, "ellipse" is the curve the
  // resulting points are held against.
  TEllipse input = EllipseOf(*c.First("input"));
  const TCurvePoints flat = FlattenEllipse(input, ToleranceOf(c));
  ASSERT_EQ(flat.Fault, TCurveFault::None);
  const std::vector<TVector3> dense = Dense(c);
  ExpectOnEllipse(flat.Points, EllipseOf(*c.First("ellipse")), dense);
  ExpectWithinTolerance(flat.Points, dense, ToleranceOf(c));
  // Same direction as ezdxf: the first point is the start.
  EXPECT_LE(Length(flat.Points.front() - dense.front()), 1e-9 * Length(input.MajorAxis));
}
INSTANTIATE_TEST_SUITE_P(Ezdxf, EllipseOracle, ::testing::ValuesIn(ReadOracleCases("ellipse")),
                         CaseName);

// Degree and weights are optional: without their records the TNurbs keeps its default degree and
// whatever weights it starts with. All knots stand in one record, which must be present, whereas
// each control point has a record of its own.
TNurbs NurbsOf(const TOracleCase& c) {
  TNurbs nurbs;
  if (const TRecord* degree = c.First("degree"))
    nurbs.Degree = static_cast<int>(degree->Values[0]);
  nurbs.Knots = c.First("knot")->Values;
  for (const TRecord* r : c.All("control")) nurbs.ControlPoints.push_back(At(r->Values, 0));
  if (const TRecord* w = c.First("weight")) nurbs.Weights = w->Values;
  return nurbs;
}

// Shared by the nurbs and fit suites. A failed ASSERT here returns from this helper only, not from
// the calling test, so callers put it last.
void ExpectSplineFlattening(const TOracleCase& c, const TNurbs& nurbs) {
  std::vector<double> parameters;
  const TCurvePoints flat = FlattenNurbs(nurbs, ToleranceOf(c), &parameters);
  ASSERT_EQ(flat.Fault, TCurveFault::None);
  // The loop below reads both lists with one index, so their sizes must agree first.
  ASSERT_EQ(parameters.size(), flat.Points.size());
  // The largest distance of a control point from the origin sets the scale of the bounds, as
  // rounding errors grow with the coordinates. With (3, 4, 0) as the farthest point, size is 5 and
  // the bound 5e-9.
  double size = 0.0;
  for (const TVector3& p : nurbs.ControlPoints) size = std::max(size, Length(p));
  for (std::size_t i = 0; i < flat.Points.size(); ++i) {
    EXPECT_LE(Length(flat.Points[i] - EvaluateNurbs(nurbs, parameters[i])), 1e-9 * size)
        << "point " << i << " off the curve";
  }
  const std::vector<TVector3> dense = Dense(c);
  EXPECT_LE(Length(flat.Points.front() - dense.front()), 1e-9 * size);
  EXPECT_LE(Length(flat.Points.back() - dense.back()), 1e-9 * size);
  ExpectWithinTolerance(flat.Points, dense, ToleranceOf(c));
}

using NurbsOracle = OracleCases<struct NurbsTag>;
TEST_P(NurbsOracle, EvaluationMatchesEzdxf) {
  const TOracleCase& c = GetParam();
  const TNurbs nurbs = NurbsOf(c);
  ASSERT_EQ(CheckNurbs(nurbs), TCurveFault::None);
  for (const TRecord* r : c.All("eval")) {
    const TVector3 expected = At(r->Values, 1);
    // The added 1 keeps the bound from vanishing near the origin: it is 1e-9 there and 1e-7 for a
    // point at distance 99. An "eval" record holds the parameter first, then the point.
    EXPECT_LE(Length(EvaluateNurbs(nurbs, r->Values[0]) - expected),
              1e-9 * (1.0 + Length(expected)))
        << "u = " << r->Values[0];
  }
}
TEST_P(NurbsOracle, PointsOnTheCurveAndChordsWithinTolerance) {
  ExpectSplineFlattening(GetParam(), NurbsOf(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Ezdxf, NurbsOracle, ::testing::ValuesIn(ReadOracleCases("nurbs")),
                         CaseName);

using FitOracle = OracleCases<struct FitTag>;
TEST_P(FitOracle, InterpolationGivesEzdxfControlPointsAndKnots) {
  const TOracleCase& c = GetParam();
  std::vector<TVector3> fit;
  for (const TRecord* r : c.All("fit")) fit.push_back(At(r->Values, 0));
  // Stays empty when the case has no "tangents" record; otherwise the record's six numbers are the
  // start tangent followed by the end tangent.
  std::optional<std::pair<TVector3, TVector3>> tangents;
  if (const TRecord* t = c.First("tangents"))
    tangents.emplace(At(t->Values, 0), At(t->Values, 3));
  const TFitSpline spline = InterpolateFitPoints(fit, tangents);
  ASSERT_EQ(spline.Fault, TCurveFault::None);
  const TNurbs expected = NurbsOf(c);
  ASSERT_EQ(spline.Nurbs.Knots.size(), expected.Knots.size());
  for (std::size_t i = 0; i < expected.Knots.size(); ++i) {
    EXPECT_NEAR(spline.Nurbs.Knots[i], expected.Knots[i], 1e-12) << "knot " << i;
  }
  ASSERT_EQ(spline.Nurbs.ControlPoints.size(), expected.ControlPoints.size());
  for (std::size_t i = 0; i < expected.ControlPoints.size(); ++i) {
    EXPECT_LE(Length(spline.Nurbs.ControlPoints[i] - expected.ControlPoints[i]), 1e-9 * 20.0)
        << "control point " << i;
  }
  // Flattens the spline just interpolated, not the one from the case file, so that interpolation
  // and flattening are also tested as a chain.
  ExpectSplineFlattening(c, spline.Nurbs);
}
INSTANTIATE_TEST_SUITE_P(Ezdxf, FitOracle, ::testing::ValuesIn(ReadOracleCases("fit")),
                         CaseName);

using OcsOracle = OracleCases<struct OcsTag>;
TEST_P(OcsOracle, OcsPointsGoWhereEzdxfPutsThem) {
  for (const TRecord* r : GetParam().All("ocs")) {
    // Each record holds the extrusion, the point in object coordinates and the expected world
    // point, three numbers apiece.
    const TVector3 wcs = OcsToWcs(At(r->Values, 0), At(r->Values, 3));
    EXPECT_LE(Length(wcs - At(r->Values, 6)), 1e-12 * (1.0 + Length(At(r->Values, 6))));
  }
}
INSTANTIATE_TEST_SUITE_P(Ezdxf, OcsOracle, ::testing::ValuesIn(ReadOracleCases("ocs")),
                         CaseName);

using InsertOracle = OracleCases<struct InsertTag>;
TEST_P(InsertOracle, PlacedEntitiesMatchEzdxfVirtualEntities) {
  const TOracleCase& c = GetParam();
  const std::vector<const TRecord*> inserts = c.All("insert");
  std::vector<TInsert> levels;
  for (const TRecord* r : inserts) {
    // Counts are stored as doubles like every other value of a record, hence the casts below.
    const std::vector<double>& v = r->Values;
    TInsert insert;
    insert.InsertionPoint = At(v, 0);
    insert.Scale = At(v, 3);
    insert.RotationDegrees = v[6];
    insert.Extrusion = At(v, 7);
    insert.BasePoint = At(v, 10);
    insert.ColumnCount = static_cast<int>(v[13]);
    insert.RowCount = static_cast<int>(v[14]);
    insert.ColumnSpacing = v[15];
    insert.RowSpacing = v[16];
    levels.push_back(insert);
  }
  // Only the first insert is expanded into its grid of copies. Later levels contribute a single
  // placement each, so the number of copies stays that of the first level. At least one insert
  // record is required.
  std::vector<TAffine> placements = PlacementsOf(levels.front());
  for (std::size_t level = 1; level < levels.size(); ++level) {
    for (TAffine& placement : placements) placement = placement * PlacementOf(levels[level]);
  }
  const std::vector<const TRecord*> lines = c.All("line");
  const std::vector<const TRecord*> arcs = c.All("arc");
  const std::vector<const TRecord*> expectedLines = c.All("expect_line");
  const std::vector<const TRecord*> expectedCurves = c.All("expect_curve");
  // The expected records are consumed by indices that run on across all copies, so the counts are
  // settled before indexing. With 6 placements and 2 lines there must be 12 "expect_line" records.
  // The "expect_curve" records serve for the count alone; the curves are compared with the
  // "ellipse" and "dense" records.
  ASSERT_EQ(expectedLines.size(), placements.size() * lines.size());
  ASSERT_EQ(expectedCurves.size(), placements.size() * arcs.size());
  const std::vector<const TRecord*> ellipses = c.All("ellipse");
  std::size_t lineIndex = 0, curveIndex = 0;
  // The case file must hold exactly this many samples for each curve, or the slices of all later
  // curves would shift.
  constexpr std::size_t kDensePerCurve = 361;
  for (std::size_t copy = 0; copy < placements.size(); ++copy) {
    SCOPED_TRACE("copy " + std::to_string(copy));
    for (const TRecord* l : lines) {
      const TRecord* expected = expectedLines[lineIndex++];
      // The leading copy number shows that both sides list the copies in the same order; it also
      // moves the expected points up by one, to 1 and 4.
      ASSERT_EQ(expected->Values[0], static_cast<double>(copy));
      EXPECT_LE(Length(placements[copy].Apply(At(l->Values, 0)) - At(expected->Values, 1)),
                1e-9);
      EXPECT_LE(Length(placements[copy].Apply(At(l->Values, 3)) - At(expected->Values, 4)),
                1e-9);
    }
    for (const TRecord* a : arcs) {
      SCOPED_TRACE("curve " + std::to_string(curveIndex));
      // The arc is turned into an ellipse before it is placed, because unequal scales turn a
      // circular arc into an elliptical one.
      const std::optional<TEllipse> own = ArcAsEllipse(ArcOf(a->Values));
      ASSERT_TRUE(own);
      const std::optional<TEllipse> placed = PlaceEllipse(*own, placements[copy]);
      ASSERT_TRUE(placed);
      const TCurvePoints flat = FlattenEllipse(*placed, ToleranceOf(c));
      ASSERT_EQ(flat.Fault, TCurveFault::None);
      const std::vector<TVector3> dense = Dense(c, curveIndex * kDensePerCurve, kDensePerCurve);
      ExpectOnEllipse(flat.Points, EllipseOf(*ellipses[curveIndex]), dense);
      ExpectWithinTolerance(flat.Points, dense, ToleranceOf(c));
      // Advanced only at the end, since the trace, the ellipse and the dense slice all need the
      // same index.
      ++curveIndex;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Ezdxf, InsertOracle, ::testing::ValuesIn(ReadOracleCases("insert")),
                         CaseName);

}  // namespace
}  // namespace vectrail::test
