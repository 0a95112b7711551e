#include "support/ellipse_placement.h"

#include <gtest/gtest.h>

#include "dxf/geometry/block_placement.h"

namespace vectrail {
namespace {

TEST(BlockPlacement, FlatteningScaleLeavesNoEllipse) {
  // Scale 0 in Y squeezes a circle to a segment.
  const std::optional<TEllipse> circle = ArcAsEllipse({{0, 0, 0}, 1.0, 0.0, 360.0, {0, 0, 1}});
  ASSERT_TRUE(circle);
  TInsert insert;
  insert.Scale = {1.0, 0.0, 1.0};
  EXPECT_FALSE(PlaceEllipse(*circle, PlacementOf(insert)));
}

}  // namespace
}  // namespace vectrail
