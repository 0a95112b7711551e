// LINE and POINT: one or two points, each group taken wherever it comes.
#include "dxf/extraction.h"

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
TEntityEnd TExtraction::ReadLine() {
  layer_.clear();
  TLinePoint start;
  TLinePoint end;
  bool endOfInput = false;
  for (;;) {
    if (!Next()) {
      endOfInput = true;
      break;
    }
    if (IsEntityStart()) break;
    switch (Group().Code) {
      case kLayerCode: layer_ = Group().Value; break;
      case kFirstXCode: start.TakeX(Coordinate(), Line()); break;
      case kFirstYCode: start.TakeY(Coordinate()); break;
      case kZCode: start.TakeZ(Coordinate()); break;
      case kSecondXCode: end.TakeX(Coordinate(), Line()); break;
      case kSecondYCode: end.TakeY(Coordinate()); break;
      case kSecondZCode: end.TakeZ(Coordinate()); break;
      default: break;
    }
  }
  // A LINE is taken only with both of its points, and else said to be left
  // out.
  if (start.IsComplete() && end.IsComplete()) {
    x_ = end.Value.X;
    y_ = end.Value.Y;
    TPolyline* const entry = Take(TEntityKind::Line, false);
    if (entry != nullptr) {
      entry->Vertices.reserve(2);
      entry->Lines.reserve(2);
    }
    AddVertex(entry, start.Value, start.Line);
    AddVertex(entry, end.Value, end.Line);
    Finish(entry);
  } else if (!endOfInput) {
    ++notConverted_[TEntityKind::LineWithoutCoordinates];
  }
  return endOfInput ? TEntityEnd::Failed : TEntityEnd::AtNextEntity;
}

// A POINT's location is in world coordinates whatever its extrusion.
TEntityEnd TExtraction::ReadPoint() {
  TLinePoint point;
  const TEntityEnd end = ScanEntity(Source(), layer_, [&](std::int32_t code) {
    if (code == kFirstXCode)
      point.TakeX(Coordinate(), Line());
    else if (code == kFirstYCode)
      point.TakeY(Coordinate());
    else if (code == kZCode)
      point.TakeZ(Coordinate());
  });
  if (end == TEntityEnd::Failed || !point.IsComplete()) return end;
  TPolyline* const entry = Take(TEntityKind::Point, false);
  AddVertex(entry, point.Value, point.Line);
  Finish(entry);
  return end;
}

}  // namespace vectrail::extraction
