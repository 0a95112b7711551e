// The entity's own coordinate system (OCS) of a DXF entity, found from its
// extrusion direction by the arbitrary axis algorithm of the DXF reference.
#pragma once

#include <optional>

#include "dxf/geometry/vector3.h"

namespace vectrail {

struct TOcs {
  TVector3 Ax;  // the OCS axes in world coordinates, unit length
  TVector3 Ay;
  TVector3 Az;
};

inline constexpr TVector3 kWorldZ{0.0, 0.0, 1.0};

// The OCS of `extrusion`; empty for a zero or non-finite extrusion.
std::optional<TOcs> OcsOf(const TVector3& extrusion);

// `point` given in `ocs`, in world coordinates.
TVector3 OcsToWcs(const TOcs& ocs, const TVector3& point);

// `point` given in the OCS of `extrusion`, in world coordinates: the point
// itself, bit for bit, for the extrusion (0,0,1); NaNs for an unusable one.
TVector3 OcsToWcs(const TVector3& extrusion, const TVector3& point);

}  // namespace vectrail
