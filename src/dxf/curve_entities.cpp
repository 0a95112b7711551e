// ARC, CIRCLE, ELLIPSE and SPLINE as points on the curve.
#include <cmath>
#include <optional>
#include <utility>

#include "dxf/extraction.h"
#include "dxf/geometry/arc_flattening.h"
#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/ocs.h"
#include "dxf/geometry/spline_flattening.h"
#include "dxf/geometry/spline_interpolation.h"

namespace vectrail::extraction {

namespace {

constexpr std::int32_t kRadiusCode = 40;
constexpr std::int32_t kStartAngleCode = 50;
constexpr std::int32_t kEndAngleCode = 51;
// ELLIPSE
constexpr std::int32_t kRatioCode = 40;
constexpr std::int32_t kStartParameterCode = 41;
constexpr std::int32_t kEndParameterCode = 42;
// SPLINE
constexpr std::int32_t kKnotCode = 40;
constexpr std::int32_t kWeightCode = 41;
constexpr std::int32_t kDegreeCode = 71;
constexpr std::int32_t kStartTangentXCode = 12;
constexpr std::int32_t kEndTangentXCode = 13;
constexpr std::int32_t kYOffset = 10;  // from a point's X code to its Y code
constexpr std::int32_t kZOffset = 20;

// Sets the coordinate of `point` that `code` names, relative to `xCode`;
// false for another code.
bool TakeCoordinate(std::int32_t code, std::int32_t xCode, double value, TVector3& point) {
  if (code == xCode)
    point.X = value;
  else if (code == xCode + kYOffset)
    point.Y = value;
  else if (code == xCode + kZOffset)
    point.Z = value;
  else
    return false;
  return true;
}

}  // namespace

double TExtraction::ToleranceNear(const TVector3& near) const {
  const TAffine* placement = Placement();
  const TVector3 world = placement != nullptr ? placement->Apply(near) : near;
  double tolerance = options_.Tolerance->InDrawingUnits({world.X, world.Y, world.Z});
  if (placement != nullptr) {
    // A placement stretches no distance by more than the Frobenius norm of
    // its linear part: the curve is flattened that much finer.
    double squares = 0.0;
    for (const auto& row : placement->M)
      for (int column = 0; column < 3; ++column) squares += row[column] * row[column];
    if (squares > 0.0) tolerance /= std::sqrt(squares);
  }
  return tolerance;
}

void TExtraction::TakeCurve(const char* kind, const TCurvePoints& curve, std::int32_t line,
                            std::int32_t& notConvertedCount) {
  if (curve.Fault != TCurveFault::None || curve.Points.size() < 2) {
    ++notConvertedCount;
    return;
  }
  // A whole circle, ellipse or closed spline: the writers repeat the first
  // point at the end.
  const bool closed = curve.Points.size() > 2 && curve.Points.front() == curve.Points.back();
  TPolyline* const entry = Take(kind, closed);
  if (entry == nullptr) return;
  const std::size_t count = curve.Points.size() - (closed ? 1 : 0);
  entry->Vertices.reserve(count);
  entry->Lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const TVector3& p = curve.Points[i];
    AddVertex(entry, {p.X, p.Y, p.Z}, line);
  }
  Finish(entry);
}

TEntityEnd TExtraction::ReadArc(bool isCircle) {
  TArc arc;
  // Where its centre is given, or else where the entity begins.
  std::int32_t line = 0;
  const std::int32_t start = LineNumber();
  TExtrusionGroups extrusion;
  const TEntityEnd end = ScanEntity([&](std::int32_t code) {
    if (code == kFirstXCode && line == 0) line = LineNumber();
    if (TakeCoordinate(code, kFirstXCode, Coordinate(), arc.Center)) return;
    switch (code) {
      case kRadiusCode: arc.Radius = Coordinate(); break;
      case kStartAngleCode: arc.StartAngle = Coordinate(); break;
      case kEndAngleCode: arc.EndAngle = Coordinate(); break;
      default: extrusion.Take(Group()); break;
    }
  });
  if (end == TEntityEnd::Failed) return end;
  if (line == 0) line = start;
  arc.Extrusion = extrusion.Value;
  const double tolerance =
      ToleranceNear(OcsToWcs(arc.Extrusion, arc.Center + TVector3{arc.Radius, 0.0, 0.0}));
  if (isCircle) {
    TakeCurve(kKindCircle, FlattenCircle(arc.Center, arc.Radius, arc.Extrusion, tolerance),
              line, notConverted_.Circles);
  } else {
    TakeCurve(kKindArc, FlattenArc(arc, tolerance), line, notConverted_.Arcs);
  }
  return end;
}

// An ELLIPSE is in world coordinates; its extrusion only says which way
// the parameter runs.
TEntityEnd TExtraction::ReadEllipse() {
  TEllipse ellipse;
  // Where its centre is given, or else where the entity begins.
  std::int32_t line = 0;
  const std::int32_t start = LineNumber();
  TExtrusionGroups extrusion;
  const TEntityEnd end = ScanEntity([&](std::int32_t code) {
    if (code == kFirstXCode && line == 0) line = LineNumber();
    if (TakeCoordinate(code, kFirstXCode, Coordinate(), ellipse.Center) ||
        TakeCoordinate(code, kSecondXCode, Coordinate(), ellipse.MajorAxis))
      return;
    switch (code) {
      case kRatioCode: ellipse.Ratio = Coordinate(); break;
      case kStartParameterCode: ellipse.StartParameter = Coordinate(); break;
      case kEndParameterCode: ellipse.EndParameter = Coordinate(); break;
      default: extrusion.Take(Group()); break;
    }
  });
  if (end == TEntityEnd::Failed) return end;
  if (line == 0) line = start;
  ellipse.Extrusion = extrusion.Value;
  const double tolerance = ToleranceNear(ellipse.Center + ellipse.MajorAxis);
  TakeCurve(kKindEllipse, FlattenEllipse(ellipse, tolerance), line, notConverted_.Ellipses);
  return end;
}

struct TExtraction::TSplineGroups {
  TNurbs Nurbs;
  std::vector<TVector3> FitPoints;
  TVector3 StartTangent;
  TVector3 EndTangent;
  bool HaveStartTangent = false;
  bool HaveEndTangent = false;
  std::int32_t Line = 0;
};

// Each group 10 or 11 starts a control or fit point; 20 and 30 (21, 31)
// belong to the last one started.
void TExtraction::TakeSplineGroup(std::int32_t code, TSplineGroups& spline) const {
  std::vector<TVector3>& controls = spline.Nurbs.ControlPoints;
  if (code == kFirstXCode) {
    if (spline.Line == 0) spline.Line = LineNumber();
    controls.emplace_back();
  } else if (code == kSecondXCode) {
    if (spline.Line == 0) spline.Line = LineNumber();
    spline.FitPoints.emplace_back();
  }
  if (!controls.empty() && TakeCoordinate(code, kFirstXCode, Coordinate(), controls.back()))
    return;
  if (!spline.FitPoints.empty() &&
      TakeCoordinate(code, kSecondXCode, Coordinate(), spline.FitPoints.back()))
    return;
  if (TakeCoordinate(code, kStartTangentXCode, Coordinate(), spline.StartTangent)) {
    spline.HaveStartTangent = true;
  } else if (TakeCoordinate(code, kEndTangentXCode, Coordinate(), spline.EndTangent)) {
    spline.HaveEndTangent = true;
  } else if (code == kKnotCode) {
    spline.Nurbs.Knots.push_back(Coordinate());
  } else if (code == kWeightCode) {
    spline.Nurbs.Weights.push_back(Coordinate());
  } else if (code == kDegreeCode) {
    spline.Nurbs.Degree = Integer();
  }
}

namespace {

// degree + 1 zeros, 1 to n − degree − 1, degree + 1 values n − degree, for
// n control points; none where there are too few for the degree.
std::vector<double> ClampedUniformKnots(const TNurbs& nurbs) {
  const std::size_t count = nurbs.ControlPoints.size();
  if (nurbs.Degree < 1 || nurbs.Degree > kMaxNurbsDegree ||
      count <= static_cast<std::size_t>(nurbs.Degree))
    return {};
  const std::size_t order = static_cast<std::size_t>(nurbs.Degree) + 1;
  std::vector<double> knots(order, 0.0);
  for (std::size_t inner = 1; inner + order <= count; ++inner)
    knots.push_back(static_cast<double>(inner));
  knots.insert(knots.end(), order, static_cast<double>(count + 1 - order));
  return knots;
}

}  // namespace

// The control points with knots and weights as stored (a closed or
// periodic spline's are stored wrapped round); fit points only where there
// are no control points.
TEntityEnd TExtraction::ReadSpline() {
  TSplineGroups spline;
  const TEntityEnd end = ScanEntity([&](std::int32_t code) { TakeSplineGroup(code, spline); });
  if (end == TEntityEnd::Failed) return end;
  TNurbs& nurbs = spline.Nurbs;
  if (nurbs.ControlPoints.empty()) {
    std::optional<std::pair<TVector3, TVector3>> tangents;
    if (spline.HaveStartTangent && spline.HaveEndTangent)
      tangents.emplace(spline.StartTangent, spline.EndTangent);
    TFitSpline fitted = InterpolateFitPoints(spline.FitPoints, tangents);
    if (fitted.Fault != TCurveFault::None) {
      ++notConverted_.Splines;
      return end;
    }
    nurbs = std::move(fitted.Nurbs);
  }
  // Control points without knots, as some writers store them: the clamped
  // uniform knots that CAD programs (and ezdxf) take then.
  if (nurbs.Knots.empty()) nurbs.Knots = ClampedUniformKnots(nurbs);
  // Weights that do not match the control points are ignored.
  if (nurbs.Weights.size() != nurbs.ControlPoints.size()) nurbs.Weights.clear();
  if (CheckNurbs(nurbs) != TCurveFault::None) {
    ++notConverted_.Splines;
    return end;
  }
  const double tolerance = ToleranceNear(EvaluateNurbs(nurbs, FirstParameter(nurbs)));
  TakeCurve(kKindSpline, FlattenNurbs(nurbs, tolerance), spline.Line, notConverted_.Splines);
  return end;
}

}  // namespace vectrail::extraction
