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
  const TVector3 gridOffset =
      turn.ApplyToDirection({column * insert.ColumnSpacing, row * insert.RowSpacing, 0.0});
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
  if (columns > kMaxInsertPlaces / rows) return placements;
  placements.reserve(static_cast<std::size_t>(columns * rows));
  for (long r = 0; r < rows; ++r) {
    for (long c = 0; c < columns; ++c) {
      placements.push_back(PlacementOf(insert, static_cast<int>(c), static_cast<int>(r)));
    }
  }
  return placements;
}

std::optional<TEllipse> ArcAsEllipse(const TArc& arc) {
  const std::optional<TOcs> ocs = OcsOf(arc.Extrusion);
  if (!ocs || !IsFinite(arc.Center) || !(arc.Radius > 0.0) || !std::isfinite(arc.Radius) ||
      !std::isfinite(arc.StartAngle) || !std::isfinite(arc.EndAngle)) {
    return std::nullopt;
  }
  const double sweep = ArcSweepDegrees(arc.StartAngle, arc.EndAngle);
  if (sweep == 0.0) return std::nullopt;
  TEllipse ellipse;
  ellipse.Center = OcsToWcs(*ocs, arc.Center);
  ellipse.MajorAxis = arc.Radius * ocs->Ax;
  ellipse.Extrusion = ocs->Az;
  ellipse.Ratio = 1.0;
  ellipse.StartParameter = arc.StartAngle * kDegree;
  ellipse.EndParameter = ellipse.StartParameter + sweep * kDegree;
  return ellipse;
}

std::optional<TEllipse> PlaceEllipse(const TEllipse& ellipse, const TAffine& placement) {
  if (!IsFinite(ellipse.MajorAxis) || !IsFinite(ellipse.Extrusion) ||
      !(Length(Cross(ellipse.Extrusion, ellipse.MajorAxis)) > 0.0)) {
    return std::nullopt;
  }
  // Conjugate semi-diameters of the image: P(t) = c + cos t·u + sin t·v.
  const TVector3 u = placement.ApplyToDirection(ellipse.MajorAxis);
  const TVector3 v = placement.ApplyToDirection(MinorAxisOf(ellipse));
  const TVector3 normal = Cross(u, v);
  const double scale = Dot(u, u) + Dot(v, v);
  if (!IsFinite(normal) || !(Length(normal) > 1e-12 * scale)) return std::nullopt;
  // Principal axes at the parameter t0 where u·v vanishes after a shift:
  // tan 2t0 = 2 u·v / (|u|² - |v|²).
  const double t0 = 0.5 * std::atan2(2.0 * Dot(u, v), Dot(u, u) - Dot(v, v));
  TVector3 major = std::cos(t0) * u + std::sin(t0) * v;
  TVector3 minor = -std::sin(t0) * u + std::cos(t0) * v;
  double shift = t0;
  if (Length(minor) > Length(major)) {
    const TVector3 oldMajor = major;
    major = minor;
    minor = -oldMajor;
    shift += 0.5 * std::numbers::pi;
  }
  TEllipse placed;
  placed.Center = placement.Apply(ellipse.Center);
  placed.MajorAxis = major;
  placed.Extrusion = Normalised(normal);
  placed.Ratio = Length(minor) / Length(major);
  const double sweep = EllipseSweep(ellipse);
  placed.StartParameter = ellipse.StartParameter - shift;
  placed.EndParameter = placed.StartParameter + sweep;
  return placed;
}

}  // namespace vectrail
