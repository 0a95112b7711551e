// Circular arcs and circles as polylines whose chords stay within a
// tolerance of the curve, with equal angular steps.
#pragma once

#include <cstddef>

#include "dxf/geometry/curve_result.h"
#include "dxf/geometry/vector3.h"

namespace vectrail {

// An ARC or CIRCLE as the DXF gives it: centre in the OCS of `Extrusion`,
// angles in degrees, counter-clockwise about the extrusion.
struct TArc {
  TVector3 Center;
  double Radius = 0.0;
  double StartAngle = 0.0;
  double EndAngle = 360.0;
  TVector3 Extrusion{0.0, 0.0, 1.0};
};

// The counter-clockwise sweep from `startDegrees` to `endDegrees` in
// degrees, in [0, 360]: equal angles sweep nothing, angles equal modulo 360
// sweep the full circle (ezdxf's arc_angle_span_deg).
double ArcSweepDegrees(double startDegrees, double endDegrees);

// The least number of equal chords for an arc of `radius` sweeping
// `sweepRadians` whose sagitta r(1 - cos(sweep / 2n)) is at most
// `tolerance`; 0 when that would exceed kMaxCurvePoints or for invalid input.
std::size_t ArcSegmentCount(double radius, double sweepRadians, double tolerance);

// The arc's points in world coordinates from its start to its end point.
TCurvePoints FlattenArc(const TArc& arc, double tolerance);

// The circle's points in world coordinates, starting at angle 0 and closed:
// the last point repeats the first. At least three chords.
TCurvePoints FlattenCircle(const TVector3& center, double radius, const TVector3& extrusion,
                           double tolerance);

}  // namespace vectrail
