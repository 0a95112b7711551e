// What becomes of an entity once its groups are read: bulges and curves
// turned into points within the tolerance, the entity's own coordinate
// system (OCS) into world coordinates, a block's entity onto its place.
// Nothing here reads the drawing.
#pragma once

#include <cstdint>
#include <span>

#include "core/drawing.h"
#include "dxf/geometry/affine.h"
#include "dxf/geometry/curve_result.h"
#include "dxf/geometry/vector3.h"
#include "dxf/read_options.h"

namespace vectrail {

// The tolerance to flatten a curve with in the coordinates it is read in
// (a block's, under `placement`, or the drawing's for none), asked of
// `tolerance` at `near` in those coordinates. A placement stretches no
// distance by more than the Frobenius norm of its linear part: the curve is
// flattened that much finer.
double ToleranceNear(const TCurveTolerance& tolerance, const TAffine* placement,
                     const TVector3& near);

// The bulged segments of `entity` (one bulge per vertex, or none: nothing
// to do) as arcs within `tolerance`, in the entity's coordinates. A closed
// entity's last bulge belongs to the segment back to its start. The points
// of a bulged segment are located at its start vertex's line.
void FlattenBulges(TPolyline& entity, std::span<const double> bulges, double tolerance);

// The vertices, given in the OCS of `extrusion`, in world coordinates; the
// default extrusion and an unusable one (zero, not finite) leave them.
void OcsToWorld(TPolyline& entity, const TVector3& extrusion);

// Every vertex moved by `placement`.
void Place(TPolyline& entity, const TAffine& placement);

// The vertices and their lines last first.
void Invert(TPolyline& entity);

// A flattened curve is written when it has at least two points; then it is
// closed when its last point repeats its first (a whole circle, ellipse or
// closed spline), and the writers repeat the first point at the end.
bool IsWritable(const TCurvePoints& curve);
bool IsClosed(const TCurvePoints& curve);

// The curve's points as the vertices of `entity`, each located at `line`,
// the repeated last point of a closed curve left out.
void AppendCurve(TPolyline& entity, const TCurvePoints& curve, std::int32_t line);

}  // namespace vectrail
