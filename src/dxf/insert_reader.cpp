// INSERT, and MINSERT: an INSERT with columns and rows.
#include "dxf/curve_readers.h"

namespace vectrail::extraction {

namespace {

constexpr std::int32_t kXScaleCode = 41;
constexpr std::int32_t kYScaleCode = 42;
constexpr std::int32_t kZScaleCode = 43;
constexpr std::int32_t kRotationCode = 50;
constexpr std::int32_t kColumnCountCode = 70;
constexpr std::int32_t kRowCountCode = 71;
constexpr std::int32_t kColumnSpacingCode = 44;
constexpr std::int32_t kRowSpacingCode = 45;
constexpr std::int32_t kAttributesFollowCode = 66;

}  // namespace

TEntityEnd ReadInsertGroups(TGroupSource& groups, TCommonGroups& common,
                            TInsertGroups& insert) {
  // Fields whose groups are absent keep the defaults of TInsert; a group that occurs twice leaves
  // its last value.
  TInsert& i = insert.Insert;
  TExtrusionGroups extrusion;
  bool haveX = false, haveY = false;
  // ScanEntity has already taken layer, colour and paper space groups, so their codes never reach
  // this switch.
  const TEntityEnd end = ScanEntity(groups, common, [&](std::int32_t code) {
    switch (code) {
      case kNameCode: insert.BlockName = groups.Group().Value; break;
      case kFirstXCode:
        i.InsertionPoint.X = groups.Coordinate();
        // The line of the X value stands for the whole INSERT; ReadInsert's survey point carries
        // it on.
        insert.Line = groups.Line();
        haveX = true;
        break;
      case kFirstYCode:
        i.InsertionPoint.Y = groups.Coordinate();
        haveY = true;
        break;
      case kZCode: i.InsertionPoint.Z = groups.Coordinate(); break;
      case kXScaleCode: i.Scale.X = groups.Coordinate(); break;
      case kYScaleCode: i.Scale.Y = groups.Coordinate(); break;
      case kZScaleCode: i.Scale.Z = groups.Coordinate(); break;
      case kRotationCode: i.RotationDegrees = groups.Coordinate(); break;
      case kColumnCountCode: i.ColumnCount = groups.Integer(); break;
      case kRowCountCode: i.RowCount = groups.Integer(); break;
      case kColumnSpacingCode: i.ColumnSpacing = groups.Coordinate(); break;
      case kRowSpacingCode: i.RowSpacing = groups.Coordinate(); break;
      case kAttributesFollowCode: insert.FollowedByAttributes = groups.Integer() == 1; break;
      // Take ignores codes other than 210, 220 and 230, so unknown groups pass without effect.
      default: extrusion.Take(groups.Group()); break;
    }
  });
  // Copied once after the scan, so a component not given keeps its part of the default 0, 0, 1.
  i.Extrusion = extrusion.Value;
  // Z is optional, but X and Y must both have occurred: with group 10 alone, ReadInsert places no
  // copies.
  insert.HasPosition = haveX && haveY;
  return end;
}

}  // namespace vectrail::extraction
