#include "geodesy/similarity_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace vectrail {
namespace {

struct FitCase {
  const char* source;
  std::vector<TControlPoint> points;
  TCoordinate drawing;  // a point placed by the fit
  TCoordinate map;      // where it lands
  double rms;
  std::size_t worst;
};

class SimilarityFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SimilarityFit, PlacesAsTheSourceComputes) {
  const FitCase& row = GetParam();
  SCOPED_TRACE(row.source);
  const TSimilarityFitRead read = FitSimilarity(row.points);
  ASSERT_EQ(read.Fault, TFitFault::None);
  const TCoordinate placed = read.Fit.Grid.Apply(row.drawing);
  EXPECT_NEAR(static_cast<double>(placed.X), static_cast<double>(row.map.X), 1e-6);
  EXPECT_NEAR(static_cast<double>(placed.Y), static_cast<double>(row.map.Y), 1e-6);
  EXPECT_NEAR(static_cast<double>(read.Fit.Rms), row.rms, 1e-9);
  EXPECT_EQ(read.Fit.Worst, row.worst);
  ASSERT_EQ(read.Fit.Residuals.size(), row.points.size());
}

// The noisy rows: the drawing turned by 23° and shifted to 491000 /
// 5412000, the map points moved by a few millimetres; expected values from
// numpy.linalg.lstsq over the eight equations X − C_X = a·(x − c_x) −
// b·(y − c_y), Y − C_Y = b·(x − c_x) + a·(y − c_y), about the centroids c
// and C (uncentred, double precision loses micrometres at these
// northings; the centred solution agrees with an exact rational one to
// 1e-9 m), the residuals' RMS and the largest from the same solution.
const std::vector<TControlPoint> kNoisy = {
    {"P1", {12.5L, 3.25L}, {491010.24843450054L, 5412007.86777988L}},
    {"P2", {840.0L, 10.0L}, {491769.3017656151L, 5412337.423196465L}},
    {"P3", {790.5L, 612.75L}, {491488.24458767235L, 5412872.923306024L}},
    {"P4", {-20.0L, 580.0L}, {490754.96284840716L, 5412526.059192432L}},
};

INSTANTIATE_TEST_SUITE_P(
    Rows, SimilarityFit,
    ::testing::Values(
        // By hand: one point shifts alone.
        FitCase{"shift", {{"A", {10, 20}, {500010, 5500020}}}, {0, 0}, {500000, 5500000}, 0, 0},
        // By hand: (10, 0) − (0, 0) becomes (0, 20): turned 90° left, scale 2, so
        // (0, 10) lands 20 m west of the first map point.
        FitCase{"exact pair",
                {{"A", {0, 0}, {500000, 5500000}}, {"B", {10, 0}, {500000, 5500020}}},
                {0, 10},
                {499980, 5500000},
                0,
                0},
        // By hand: millimetres (scale 0.001) and no turn.
        FitCase{"millimetres",
                {{"A", {0, 0}, {400000, 5000000}}, {"B", {50000, 20000}, {400050, 5000020}}},
                {100000, -30000},
                {400100, 4999970},
                0,
                0},
        FitCase{"noisy",
                kNoisy,
                {100, 200},
                {491013.9082729445L, 5412223.167302273L},
                0.012658274205375436,
                2}));

TEST(SimilarityFit, ResidualsOfTheNoisyPointsAreNumpys) {
  const TSimilarityFitRead read = FitSimilarity(kNoisy);
  const double expected[] = {0.004565020385714329, 0.01597756648698189, 0.017494220677062106,
                             0.007665365246890134};
  ASSERT_EQ(read.Fit.Residuals.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(static_cast<double>(read.Fit.Residuals[i]), expected[i], 1e-9) << i;
}

TEST(SimilarityFit, RefusesWhatFitsNoTurn) {
  EXPECT_EQ(FitSimilarity({}).Fault, TFitFault::NoPoints);
  const std::vector<TControlPoint> same = {{"A", {5, 5}, {1, 1}}, {"B", {5, 5}, {2, 2}}};
  EXPECT_EQ(FitSimilarity(same).Fault, TFitFault::OneDrawingPoint);
}

// Fits that would put every vertex at one point or spread the drawing past
// the earth; the scales by hand: map distance over drawing distance.
struct DegenerateCase {
  const char* name;
  std::vector<TControlPoint> points;
  TFitFault fault;
};

class DegenerateFit : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateFit, IsRefused) {
  EXPECT_EQ(FitSimilarity(GetParam().points).Fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DegenerateFit,
    ::testing::Values(
        DegenerateCase{"one_map_point",
                       {{"A", {0, 0}, {491000, 5412000}}, {"B", {40, 25}, {491000, 5412000}}},
                       TFitFault::OneMapPoint},
        // 5 m over √2·1e308 units: 3.5e-308.
        DegenerateCase{
            "drawing_points_1e308_apart",
            {{"A", {0, 0}, {491000, 5412000}}, {"B", {1e308, 1e308}, {491003, 5412004}}},
            TFitFault::ScaleOutOfRange},
        // 0.5 m over a million units: 5e-7.
        DegenerateCase{"scale_below_a_millionth",
                       {{"A", {0, 0}, {491000, 5412000}}, {"B", {1e6, 0}, {491000.5, 5412000}}},
                       TFitFault::ScaleOutOfRange},
        // 2,000 km over one unit: 2e6.
        DegenerateCase{"scale_above_a_million",
                       {{"A", {0, 0}, {0, 0}}, {"B", {1, 0}, {2e6, 0}}},
                       TFitFault::ScaleOutOfRange},
        // The limits themselves: 1 m over a million units, a million metres over one.
        DegenerateCase{"scale_of_a_millionth",
                       {{"A", {0, 0}, {491000, 5412000}}, {"B", {1e6, 0}, {491001, 5412000}}},
                       TFitFault::None},
        DegenerateCase{"scale_of_a_million",
                       {{"A", {0, 0}, {0, 0}}, {"B", {1, 0}, {1e6, 0}}},
                       TFitFault::None}),
    [](const ::testing::TestParamInfo<DegenerateCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vectrail
