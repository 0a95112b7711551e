// The drawing of curves, blocks and points that
// scripts/fixtures/make_curve_fixtures.py wrote with ezdxf, against ezdxf's
// own flattening of each entity (to within kReferenceDistance) in world
// coordinates, blocks placed by ezdxf's Insert.matrix44.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dxf/entity_reader.h"
#include "dxf/geometry/vector3.h"
#include "dxf_test_support.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

const std::string kFixtureDir = std::string(VECTRAIL_TEST_DATA_DIR) + "/dxf/";
constexpr double kTolerance = 0.01;
// ezdxf's flattening distance and the 7 decimals of the record.
constexpr double kReferenceDistance = 0.001 + 1e-6;

struct TReferenceEntity {
  std::string Kind;
  std::string Layer;
  std::vector<TVector3> Points;
};

std::vector<TReferenceEntity> ReadReference(const std::string& path) {
  std::istringstream lines(testing::ReadFileBytes(path));
  std::vector<TReferenceEntity> entities;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "entity") {
      TReferenceEntity& entity = entities.emplace_back();
      fields >> entity.Kind;
      fields.get();
      std::getline(fields, entity.Layer);
    } else {
      TVector3& p = entities.back().Points.emplace_back();
      fields >> p.X >> p.Y >> p.Z;
    }
  }
  return entities;
}

// The distance of `p` from the polyline through `points`.
double DistanceToPolyline(const TVector3& p, const std::vector<TVector3>& points) {
  if (points.size() == 1) return Length(p - points[0]);
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    nearest = std::min(nearest, DistanceToSegment(p, points[i], points[i + 1]));
  return nearest;
}

std::vector<TVector3> PointsOf(const TPolyline& entity) {
  std::vector<TVector3> points;
  for (const TVertex& v : entity.Vertices) points.push_back({v.X, v.Y, v.Z});
  // The writers close a closed entity by repeating its first point.
  if (entity.Closed && !points.empty()) points.push_back(points.front());
  return points;
}

TExtractResult Extract(const std::string& name, const TReadOptions& options,
                       TPolylines& polylines) {
  TTextReader input(kFixtureDir + name);
  testing::TRecordingHost host;
  return ReadEntities(input, polylines, options, host);
}

TEST(CurvesAndBlocks, EveryPointOnEzdxfsCurveAndEveryChordNearIt) {
  const TFixedCurveTolerance tolerance(kTolerance);
  TPolylines polylines;
  const TExtractResult result = Extract(
      "curves_blocks.dxf",
      {.Curves = true, .Blocks = true, .Points = true, .Tolerance = &tolerance}, polylines);
  ASSERT_EQ(result.Outcome, TExtractOutcome::Done);
  const std::vector<TReferenceEntity> expected =
      ReadReference(kFixtureDir + "curves_blocks.reference.txt");
  ASSERT_EQ(polylines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("entity " + std::to_string(i) + " " + expected[i].Kind + " " +
                 expected[i].Layer);
    EXPECT_EQ(testing::KindCode(polylines[i].Kind), expected[i].Kind);
    EXPECT_EQ(polylines[i].Layer, expected[i].Layer);
    const std::vector<TVector3> written = PointsOf(polylines[i]);
    ASSERT_FALSE(written.empty());
    double worstPoint = 0.0;
    for (const TVector3& p : written)
      worstPoint = std::max(worstPoint, DistanceToPolyline(p, expected[i].Points));
    // Points lie on the curve; ezdxf's own chords stray by up to its distance.
    EXPECT_LE(worstPoint, kReferenceDistance);
    double worstChord = 0.0;
    for (const TVector3& p : expected[i].Points)
      worstChord = std::max(worstChord, DistanceToPolyline(p, written));
    EXPECT_LE(worstChord, kTolerance + kReferenceDistance);
  }
  // The polyface mesh.
  EXPECT_EQ(result.NotConverted, (TEntityCounts{{TEntityKind::Mesh, 1}}));
}

// Counted in make_curve_fixtures.py: 3 ARCs, 2 CIRCLEs, 3 ELLIPSEs, 4
// SPLINEs, 4 INSERTs, 1 POINT and 1 polyface mesh in the ENTITIES section.
TEST(CurvesAndBlocks, WithoutTheOptionsCountsWhatIsLeftOut) {
  TPolylines polylines;
  const TExtractResult result = Extract("curves_blocks.dxf", {}, polylines);
  ASSERT_EQ(result.Outcome, TExtractOutcome::Done);
  std::vector<std::string> kinds;
  for (const TPolyline& entity : polylines)
    kinds.push_back(testing::KindCode(entity.Kind) + " " + entity.Layer);
  EXPECT_EQ(kinds, (std::vector<std::string>{"LW BULGES", "LW BULGES", "LW MIRRORED",
                                             "P BULGES", "P BREAKLINE"}));
  EXPECT_EQ(result.NotConverted, (TEntityCounts{{TEntityKind::Arc, 3},
                                                {TEntityKind::Circle, 2},
                                                {TEntityKind::Ellipse, 3},
                                                {TEntityKind::Spline, 4},
                                                {TEntityKind::Insert, 4},
                                                {TEntityKind::Point, 1},
                                                {TEntityKind::Mesh, 1}}));
}

// A SPLINE stored with control points and no knots takes the clamped
// uniform ones (ezdxf's open_uniform_knot_vector): of degree 1, the line
// through its control points, each of them a written point.
TEST(CurvesAndBlocks, SplineWithoutKnots) {
  const testing::TempDir dir;
  const std::string drawing =
      dir.Write("plan.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\nKERB\n71\n1\n73\n3\n"
                "10\n0\n20\n0\n30\n0\n10\n10\n20\n0\n30\n0\n10\n10\n20\n10\n30\n0\n"
                "0\nENDSEC\n0\nEOF\n");
  const TFixedCurveTolerance tolerance(kTolerance);
  TTextReader input(drawing);
  testing::TRecordingHost host;
  TPolylines polylines;
  ASSERT_TRUE(ReadEntities(input, polylines, {.Curves = true, .Tolerance = &tolerance}, host));
  ASSERT_EQ(polylines.size(), 1u);
  std::vector<std::pair<double, double>> written;
  for (const TVertex& vertex : polylines[0].Vertices) written.emplace_back(vertex.X, vertex.Y);
  EXPECT_EQ(written, (std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}}));
}

// FIRST inserts SECOND, which inserts FIRST again.
TEST(CurvesAndBlocks, BlockInsertingItselfRefused) {
  TPolylines polylines;
  const TExtractResult result =
      Extract("self_inserting_block.dxf", {.Blocks = true}, polylines);
  EXPECT_EQ(result.Outcome, TExtractOutcome::SelfInsertingBlock);
  EXPECT_EQ(result.BlockName, "FIRST");
  TPolylines plain;
  EXPECT_EQ(Extract("self_inserting_block.dxf", {}, plain).Outcome, TExtractOutcome::Done);
  EXPECT_EQ(plain.size(), 1u);
}

}  // namespace
}  // namespace vectrail
