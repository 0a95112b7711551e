// Arcs and ellipses as elliptical arcs under a block's placement: how the
// geometry tests follow an ezdxf block's curves to where they land, as
// exact curves rather than points.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "dxf/geometry/affine.h"
#include "dxf/geometry/arc_flattening.h"
#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/ocs.h"

namespace vectrail {

inline constexpr double kDegree = std::numbers::pi / 180.0;

// An ARC (or, with the angles 0 and 360, a CIRCLE) as an elliptical arc in
// world coordinates.
inline std::optional<TEllipse> ArcAsEllipse(const TArc& arc) {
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

// The elliptical arc that `ellipse` becomes under `placement`: a mirror
// turns the extrusion over so the arc runs the same way along the curve,
// an unequal scale makes circles ellipses. The major axis is the longer
// one. Empty when the placement flattens the curve to a line or a point.
inline std::optional<TEllipse> PlaceEllipse(const TEllipse& ellipse, const TAffine& placement) {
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
