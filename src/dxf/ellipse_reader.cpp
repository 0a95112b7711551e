// ELLIPSE: in world coordinates; its extrusion only says which way the
// parameter runs.
#include "dxf/curve_readers.h"

namespace vectrail::extraction {

namespace {

constexpr std::int32_t kRatioCode = 40;
constexpr std::int32_t kStartParameterCode = 41;
constexpr std::int32_t kEndParameterCode = 42;

}  // namespace

TEntityEnd ReadEllipseGroups(TGroupSource& groups, TCommonGroups& common,
                             TEllipseGroups& ellipse) {
  // Taken before the scan moves on, as the line to fall back on when no group 10 comes.
  const std::int32_t start = groups.Line();
  TExtrusionGroups extrusion;
  TEllipse& e = ellipse.Ellipse;
  bool haveX = false, haveY = false;
  const TEntityEnd end = ScanEntity(groups, common, [&](std::int32_t code) {
    // Zero means not found yet, so a repeated group 10 changes the centre but not the line.
    if (code == kFirstXCode && ellipse.Line == 0) ellipse.Line = groups.Line();
    haveX = haveX || code == kFirstXCode;
    haveY = haveY || code == kFirstYCode;
    // A coordinate that belongs to the centre or the major axis is finished here; the other codes
    // go on to the switch.
    if (TakeCoordinate(code, kFirstXCode, groups.Coordinate(), e.Center) ||
        TakeCoordinate(code, kSecondXCode, groups.Coordinate(), e.MajorAxis))
      return;
    switch (code) {
      case kRatioCode: e.Ratio = groups.Coordinate(); break;
      case kStartParameterCode: e.StartParameter = groups.Coordinate(); break;
      case kEndParameterCode: e.EndParameter = groups.Coordinate(); break;
      default: extrusion.Take(groups.Group()); break;
    }
  });
  if (ellipse.Line == 0) ellipse.Line = start;
  // X and Y may come in either order, but both must have been read; a missing Z does not count
  // against the centre.
  ellipse.HasCentre = haveX && haveY;
  e.Extrusion = extrusion.Value;
  return end;
}

}  // namespace vectrail::extraction
