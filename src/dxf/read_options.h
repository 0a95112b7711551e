// What the reader converts besides the line entities, and how finely it
// follows curves.
#pragma once

#include <cstdint>

#include "core/drawing.h"

namespace vectrail {

// How far the points written for a curve may stray from it, in drawing
// units. The job knows the coordinate system and so what a metre on the
// ground is in the drawing; the reader asks once per curve.
class TCurveTolerance {
 public:
  virtual ~TCurveTolerance() = default;
  // The tolerance for a curve of which `near` (world coordinates of the
  // drawing) is a point. A value that is not positive and finite makes the
  // curve unconvertible.
  virtual double InDrawingUnits(const TVertex& near) const = 0;
};

// The same tolerance everywhere: for drawings without a coordinate system.
class TFixedCurveTolerance final : public TCurveTolerance {
 public:
  explicit TFixedCurveTolerance(double drawingUnits) : drawingUnits_(drawingUnits) {}
  double InDrawingUnits(const TVertex& /*near*/) const override { return drawingUnits_; }

 private:
  double drawingUnits_;
};

// The tolerance on the ground unless the user gives another.
inline constexpr double kDefaultCurveToleranceMetres = 0.05;

// All off: the POLYLINEs, LWPOLYLINEs and LINEs of the ENTITIES section,
// bulges as straight chords.
struct TReadOptions {
  bool InvertVertices = false;  // each entity's vertices last first
  // Bulged polyline segments, ARC, CIRCLE, ELLIPSE and SPLINE as points on
  // the curve.
  bool Curves = false;
  // INSERT and MINSERT expanded into their blocks' entities.
  bool Blocks = false;
  // Each POINT as an entity of kind TEntityKind::Point with its one vertex.
  bool Points = false;
  // Each TEXT and MTEXT as an entity of its kind with its insertion point,
  // its plain text the value of its one attribute.
  bool Texts = false;
  // Needed with Curves; without one, kDefaultCurveToleranceMetres is taken
  // as drawing units.
  const TCurveTolerance* Tolerance = nullptr;
};

}  // namespace vectrail
