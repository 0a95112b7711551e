// Bulged polyline segments: a bulge b between two vertices is the tangent of
// a quarter of the arc's included angle, counter-clockwise for b > 0.
#pragma once

#include <vector>

#include "dxf/geometry/vector3.h"

namespace vectrail {

// Appends the segment from `start` to `end` with `bulge` to `points` (which
// ends with `start`): the arc's inner points, then `end` itself. Both lie in
// the polyline's OCS; Z goes linearly from start to end. False, and nothing
// appended, for non-finite input or a tolerance that is not positive or
// would need more than kMaxCurvePoints points.
bool AppendBulgeSegment(const TVector3& start, const TVector3& end, double bulge,
                        double tolerance, std::vector<TVector3>& points);

}  // namespace vectrail
