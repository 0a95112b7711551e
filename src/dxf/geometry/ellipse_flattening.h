// ELLIPSE entities and elliptical arcs as polylines within a tolerance.
#pragma once

#include "dxf/geometry/curve_result.h"
#include "dxf/geometry/vector3.h"

namespace vectrail {

// An ELLIPSE as the DXF gives it, all in world coordinates: the point at
// parameter t is Center + cos t·MajorAxis + sin t·MinorAxis, with MinorAxis
// = Ratio·|MajorAxis| along Extrusion × MajorAxis. Parameters in radians,
// counter-clockwise about the extrusion from StartParameter to EndParameter.
struct TEllipse {
  TVector3 Center;
  TVector3 MajorAxis{1.0, 0.0, 0.0};
  TVector3 Extrusion{0.0, 0.0, 1.0};
  double Ratio = 1.0;
  double StartParameter = 0.0;
  double EndParameter = 6.283185307179586;
};

// The minor semi-axis vector; the ellipse must be valid.
TVector3 MinorAxisOf(const TEllipse& ellipse);

// The point at parameter `t`.
TVector3 EllipsePoint(const TEllipse& ellipse, double t);

// The counter-clockwise sweep from start to end parameter in (0, 2π]; equal
// parameters modulo 2π sweep the whole ellipse.
double EllipseSweep(const TEllipse& ellipse);

// The ellipse's points from start to end parameter (a whole ellipse closed,
// its last point repeating the first). A chord over the parameter step h
// lies within h²/8 · max|P''| of the curve, and |P''(t)| is the distance
// from the centre, whose maximum over the step is known in closed form:
// steps are halved until that bound is within the tolerance.
TCurvePoints FlattenEllipse(const TEllipse& ellipse, double tolerance);

}  // namespace vectrail
