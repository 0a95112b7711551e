/*
 * Turns an INSERT into one matrix per grid copy. PlacementsOf checks the values and the grid size,
 * then calls PlacementOf for each cell; PlacementOf can also be called alone and then reports a
 * bad extrusion through NaN entries.
 */
#include "dxf/geometry/block_placement.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "dxf/geometry/ocs.h"

namespace vectrail {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

bool IsUsable(const TInsert& insert) {
  return IsFinite(insert.InsertionPoint) && IsFinite(insert.Scale) &&
         std::isfinite(insert.RotationDegrees) && IsFinite(insert.BasePoint) &&
         std::isfinite(insert.ColumnSpacing) && std::isfinite(insert.RowSpacing) &&
         OcsOf(insert.Extrusion).has_value();
}

}  // namespace

TAffine PlacementOf(const TInsert& insert, int column, int row) {
  const double rotation = insert.RotationDegrees * kDegree;
  const TAffine turn = RotationAboutZ(rotation);
  // With a rotation of 90 degrees and a column spacing of 10, column 1 lands at about (0, 10).
  const TVector3 gridOffset =
      turn.ApplyToDirection({column * insert.ColumnSpacing, row * insert.RowSpacing, 0.0});
  // The rightmost factor acts first, so reordering these changes the result: scaling before
  // removing the base point would leave a scaled block off its insertion point.
  const TAffine inOcs = Translation(insert.InsertionPoint + gridOffset) * turn *
                        Scaling(insert.Scale) * Translation(-insert.BasePoint);
  if (insert.Extrusion == kWorldZ) return inOcs;
  const std::optional<TOcs> ocs = OcsOf(insert.Extrusion);
  if (!ocs) {
    TAffine invalid;
    for (auto& line : invalid.M) line.fill(std::numeric_limits<double>::quiet_NaN());
    return invalid;
  }
  return FromAxes(ocs->Ax, ocs->Ay, ocs->Az) * inOcs;
}

std::vector<TAffine> PlacementsOf(const TInsert& insert) {
  std::vector<TAffine> placements;
  if (!IsUsable(insert) || insert.ColumnCount < 1 || insert.RowCount < 1) return placements;
  const long columns = insert.ColumnSpacing == 0.0 ? 1 : insert.ColumnCount;
  const long rows = insert.RowSpacing == 0.0 ? 1 : insert.RowCount;
  // Dividing avoids overflow in columns * rows; 1000 by 1000 just passes, as 1000 is not above
  // 1000000 / 1000.
  if (columns > kMaxInsertPlaces / rows) return placements;
  placements.reserve(static_cast<std::size_t>(columns * rows));
  for (long r = 0; r < rows; ++r) {
    for (long c = 0; c < columns; ++c) {
      placements.push_back(PlacementOf(insert, static_cast<int>(c), static_cast<int>(r)));
    }
  }
  return placements;
}

}  // namespace vectrail
