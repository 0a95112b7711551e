// ARC, CIRCLE, ELLIPSE and SPLINE as points on the curve: read, then
// flattened within the tolerance near the curve and handed over.
#include "dxf/curve_readers.h"
#include "dxf/extraction.h"
#include "dxf/flatten_and_place.h"
#include "dxf/geometry/ocs.h"
#include "dxf/geometry/spline_flattening.h"

namespace vectrail::extraction {

// Passes on the placement of the block copy being read, so that the tolerance is judged for the
// curve as placed. Tolerance is never null here, as the constructor fills it in.
double TExtraction::ToleranceNear(const TVector3& near) const {
  return vectrail::ToleranceNear(*options_.Tolerance, Placement(), near);
}

// The common end of the curve readers: a curve that is not writable is counted and dropped before
// Take; otherwise its points go into the shared entry and on to the sink.
void TExtraction::TakeCurve(TEntityKind kind, const TCurvePoints& curve, std::int32_t line) {
  if (!IsWritable(curve)) {
    ++notConverted_[kind];
    return;
  }
  TPolyline* const entry = Take(kind, IsClosed(curve));
  // Take has refused the entity, for paper space or for the limit on block copies.
  if (entry == nullptr) return;
  AppendCurve(*entry, curve, line);
  Finish(entry);
}

TEntityEnd TExtraction::ReadArc(bool isCircle) {
  TArcGroups read;
  const TEntityEnd end = ReadArcGroups(Source(), common_, read);
  // Tested before the failed end, so LeaveOut also receives a Failed `end`.
  if (!read.HasCentre)
    return LeaveOut(isCircle ? TEntityKind::CircleWithoutCentre : TEntityKind::ArcWithoutCentre,
                    end);
  if (end == TEntityEnd::Failed) return end;
  const TArc& arc = read.Arc;
  // The tolerance is taken at the curve's point at angle 0, moved to world coordinates: centre
  // (10, 5) and radius 2 give (12, 5) before the conversion.
  const double tolerance =
      ToleranceNear(OcsToWcs(arc.Extrusion, arc.Center + TVector3{arc.Radius, 0.0, 0.0}));
  if (isCircle) {
    TakeCurve(TEntityKind::Circle,
              FlattenCircle(arc.Center, arc.Radius, arc.Extrusion, tolerance), read.Line);
  } else {
    TakeCurve(TEntityKind::Arc, FlattenArc(arc, tolerance), read.Line);
  }
  return end;
}

TEntityEnd TExtraction::ReadEllipse() {
  TEllipseGroups read;
  const TEntityEnd end = ReadEllipseGroups(Source(), common_, read);
  if (!read.HasCentre) return LeaveOut(TEntityKind::EllipseWithoutCentre, end);
  if (end == TEntityEnd::Failed) return end;
  const TEllipse& ellipse = read.Ellipse;
  // MajorAxis runs from the centre, so the sum is an end of the axis; it is in world coordinates
  // already and needs no conversion.
  const double tolerance = ToleranceNear(ellipse.Center + ellipse.MajorAxis);
  TakeCurve(TEntityKind::Ellipse, FlattenEllipse(ellipse, tolerance), read.Line);
  return end;
}

TEntityEnd TExtraction::ReadSpline() {
  TSplineGroups read;
  const TEntityEnd end = ReadSplineGroups(Source(), common_, read);
  if (end == TEntityEnd::Failed) return end;
  // Must come before the evaluation below, which a faulty spline does not allow.
  if (read.Fault != TCurveFault::None) {
    ++notConverted_[TEntityKind::Spline];
    return end;
  }
  const TNurbs& nurbs = read.Nurbs;
  const double tolerance = ToleranceNear(EvaluateNurbs(nurbs, FirstParameter(nurbs)));
  TakeCurve(TEntityKind::Spline, FlattenNurbs(nurbs, tolerance), read.Line);
  return end;
}

}  // namespace vectrail::extraction
