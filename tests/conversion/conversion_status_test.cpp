#include "conversion/conversion_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vectrail {
namespace {

TEST(ConversionStatus, ReadyWithFurtherAndUnconvertedKinds) {
  TEntityCounts counts;
  counts.Polylines = 3;  // the three are not in the list
  counts.Arcs = 12;
  counts.Circles = 2;
  counts.Points = 7;
  TEntityCounts onePoint;
  onePoint.Points = 1;
  const std::vector<TEntityTally> none;
  const std::vector<TEntityTally> missed = {{"SPLINE", 45}, {"INSERT", 12}};
  const std::vector<TEntityTally> zeroMissed = {{"SPLINE", 0}, {"INSERT", 1}};
  const struct {
    std::vector<TEntityTally> Converted, NotConverted;
    std::string Status;
  } cases[] = {
      {none, none, "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted."},
      {OtherKindsConverted(TEntityCounts{}), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted."},
      {OtherKindsConverted(counts), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 12 ARCs, 2 CIRCLEs, 7 POINTs."},
      {OtherKindsConverted(onePoint), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 1 POINT."},
      {{{"ARC", 12}},
       {{"SPLINE", 45}},
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 12 ARCs; not converted: 45 "
       "SPLINEs."},
      {none, missed,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 45 SPLINEs, 12 "
       "INSERTs."},
      {none, zeroMissed,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 1 INSERT."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadyStatus(3, 4, 5, c.Converted, c.NotConverted), c.Status);
  EXPECT_EQ(ReadyStatus(0, 0, 0), "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted.");
}

}  // namespace
}  // namespace vectrail
