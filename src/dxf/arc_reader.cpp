// ARC and CIRCLE: centre, radius and angles in the OCS of the extrusion.
#include "dxf/curve_readers.h"

namespace vectrail::extraction {

namespace {

constexpr std::int32_t kRadiusCode = 40;
constexpr std::int32_t kStartAngleCode = 50;
constexpr std::int32_t kEndAngleCode = 51;

}  // namespace

// Fields whose groups are absent keep what the caller put in `arc`, as the angles do for a CIRCLE;
// a repeated radius or angle overwrites the earlier one.
TEntityEnd ReadArcGroups(TGroupSource& groups, TCommonGroups& common, TArcGroups& arc) {
  // Taken before the scan moves the source on, as the fallback when no centre X turns up.
  const std::int32_t start = groups.Line();
  TExtrusionGroups extrusion;
  bool haveX = false, haveY = false;
  const TEntityEnd end = ScanEntity(groups, common, [&](std::int32_t code) {
    if (code == kFirstXCode && arc.Line == 0) arc.Line = groups.Line();
    haveX = haveX || code == kFirstXCode;
    haveY = haveY || code == kFirstYCode;
    if (TakeCoordinate(code, kFirstXCode, groups.Coordinate(), arc.Arc.Center)) return;
    switch (code) {
      case kRadiusCode: arc.Arc.Radius = groups.Coordinate(); break;
      case kStartAngleCode: arc.Arc.StartAngle = groups.Coordinate(); break;
      case kEndAngleCode: arc.Arc.EndAngle = groups.Coordinate(); break;
      default: extrusion.Take(groups.Group()); break;
    }
  });
  if (arc.Line == 0) arc.Line = start;
  // X and Y are both required; a missing Z does not count against the centre.
  arc.HasCentre = haveX && haveY;
  arc.Arc.Extrusion = extrusion.Value;
  return end;
}

}  // namespace vectrail::extraction
