// LINE and POINT: one or two points, each group taken wherever it comes.
#include <string>

#include "dxf/line_readers.h"

namespace vectrail::extraction {

namespace {

// One point of a LINE or POINT as its groups come: the first of each
// coordinate counts; the point is located at the value line of its X.
struct TLinePoint {
  TVertex Value;
  std::int32_t Line = 0;
  bool HaveX = false;
  bool HaveY = false;
  bool HaveZ = false;

  void TakeX(double x, std::int32_t line) {
    if (HaveX) return;
    Value.X = x;
    Line = line;
    HaveX = true;
  }
  void TakeY(double y) {
    if (HaveY) return;
    Value.Y = y;
    HaveY = true;
  }
  void TakeZ(double z) {
    if (HaveZ) return;
    Value.Z = z;
    HaveZ = true;
  }
  bool IsComplete() const noexcept { return HaveX && HaveY; }
};

}  // namespace

// Nothing in the format fixes the order of an entity's groups, and AutoCAD
// 2.x wrote a LINE's as 10, 11, 20, 21: a LINE reads every group up to the
// next one with code 0 and takes the first of each of its coordinates.
TEntityEnd ReadLineGroups(TGroupSource& groups, TCommonGroups& common, TPreviousPoint& previous,
                          TLineWork& line) {
  common.Clear();
  TLinePoint start;
  TLinePoint end;
  bool endOfInput = false;
  for (;;) {
    if (!groups.Next()) {
      endOfInput = true;
      break;
    }
    if (groups.IsEntityStart()) break;
    if (common.Take(groups)) continue;
    switch (groups.Group().Code) {
      case kFirstXCode: start.TakeX(groups.Coordinate(), groups.Line()); break;
      case kFirstYCode: start.TakeY(groups.Coordinate()); break;
      case kZCode: start.TakeZ(groups.Coordinate()); break;
      case kSecondXCode: end.TakeX(groups.Coordinate(), groups.Line()); break;
      case kSecondYCode: end.TakeY(groups.Coordinate()); break;
      case kSecondZCode: end.TakeZ(groups.Coordinate()); break;
      default: break;
    }
  }
  if (start.IsComplete() && end.IsComplete()) {
    previous = {end.Value.X, end.Value.Y};
    line.Vertices.reserve(2);
    line.Lines.reserve(2);
    line.Add(start.Value, start.Line);
    line.Add(end.Value, end.Line);
  }
  return endOfInput ? TEntityEnd::Failed : TEntityEnd::AtNextEntity;
}

// A POINT's location is in world coordinates whatever its extrusion.
TEntityEnd ReadPointGroups(TGroupSource& groups, TCommonGroups& common, TLineWork& point) {
  TLinePoint read;
  const TEntityEnd end = ScanEntity(groups, common, [&](std::int32_t code) {
    if (code == kFirstXCode)
      read.TakeX(groups.Coordinate(), groups.Line());
    else if (code == kFirstYCode)
      read.TakeY(groups.Coordinate());
    else if (code == kZCode)
      read.TakeZ(groups.Coordinate());
  });
  if (read.IsComplete()) point.Add(read.Value, read.Line);
  return end;
}

}  // namespace vectrail::extraction
