// SPLINE: as a NURBS, from its control points, or else from its fit points.
#include <optional>
#include <utility>
#include <vector>

#include "dxf/curve_readers.h"
#include "dxf/geometry/spline_interpolation.h"

namespace vectrail::extraction {

namespace {

constexpr std::int32_t kKnotCode = 40;
constexpr std::int32_t kWeightCode = 41;
constexpr std::int32_t kDegreeCode = 71;
constexpr std::int32_t kStartTangentXCode = 12;
constexpr std::int32_t kEndTangentXCode = 13;

struct TSplineFields {
  std::vector<TVector3> FitPoints;
  TVector3 StartTangent;
  TVector3 EndTangent;
  bool HaveStartTangent = false;
  bool HaveEndTangent = false;
};

// Each group 10 or 11 starts a control or fit point; 20 and 30 (21, 31)
// belong to the last one started.
void TakeSplineGroup(const TGroupSource& groups, TSplineGroups& spline, TSplineFields& fields) {
  const std::int32_t code = groups.Group().Code;
  std::vector<TVector3>& controls = spline.Nurbs.ControlPoints;
  if (code == kFirstXCode) {
    if (spline.Line == 0) spline.Line = groups.Line();
    controls.emplace_back();
  } else if (code == kSecondXCode) {
    if (spline.Line == 0) spline.Line = groups.Line();
    fields.FitPoints.emplace_back();
  }
  if (!controls.empty() &&
      TakeCoordinate(code, kFirstXCode, groups.Coordinate(), controls.back()))
    return;
  if (!fields.FitPoints.empty() &&
      TakeCoordinate(code, kSecondXCode, groups.Coordinate(), fields.FitPoints.back()))
    return;
  if (TakeCoordinate(code, kStartTangentXCode, groups.Coordinate(), fields.StartTangent)) {
    fields.HaveStartTangent = true;
  } else if (TakeCoordinate(code, kEndTangentXCode, groups.Coordinate(), fields.EndTangent)) {
    fields.HaveEndTangent = true;
  } else if (code == kKnotCode) {
    spline.Nurbs.Knots.push_back(groups.Coordinate());
  } else if (code == kWeightCode) {
    spline.Nurbs.Weights.push_back(groups.Coordinate());
  } else if (code == kDegreeCode) {
    spline.Nurbs.Degree = groups.Integer();
  }
}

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

TEntityEnd ReadSplineGroups(TGroupSource& groups, TCommonGroups& common,
                            TSplineGroups& spline) {
  TSplineFields fields;
  const TEntityEnd end = ScanEntity(
      groups, common, [&](std::int32_t) { TakeSplineGroup(groups, spline, fields); });
  if (end == TEntityEnd::Failed) return end;
  TNurbs& nurbs = spline.Nurbs;
  if (nurbs.ControlPoints.empty()) {
    std::optional<std::pair<TVector3, TVector3>> tangents;
    if (fields.HaveStartTangent && fields.HaveEndTangent)
      tangents.emplace(fields.StartTangent, fields.EndTangent);
    TFitSpline fitted = InterpolateFitPoints(fields.FitPoints, tangents);
    if (fitted.Fault != TCurveFault::None) {
      spline.Fault = fitted.Fault;
      return end;
    }
    nurbs = std::move(fitted.Nurbs);
  }
  // Control points without knots, as some writers store them: the clamped
  // uniform knots that CAD programs (and ezdxf) take then.
  if (nurbs.Knots.empty()) nurbs.Knots = ClampedUniformKnots(nurbs);
  // Weights that do not match the control points are ignored.
  if (nurbs.Weights.size() != nurbs.ControlPoints.size()) nurbs.Weights.clear();
  spline.Fault = CheckNurbs(nurbs);
  return end;
}

}  // namespace vectrail::extraction
