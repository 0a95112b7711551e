// A drawing placed on a map grid as a local grid: its design point goes to
// the reference point, the drawing turned so that its north direction
// points to grid north and scaled from drawing units to the grid's metres.
// The similarity of AutoCAD's GEODATA object as ezdxf's
// GeoData.get_crs_transformation() applies it:
//
//   θ = π/2 − atan2(north.y, north.x)
//   E = reference.x + s·(cos θ·(x − design.x) − sin θ·(y − design.y))
//   N = reference.y + s·(sin θ·(x − design.x) + cos θ·(y − design.y))
//
// with s the horizontal unit scale (ezdxf scales Y by the vertical one; a
// drawing's Y is horizontal, so both take the horizontal scale here).
#pragma once

#include <cmath>

#include "geodesy/coordinate.h"

namespace vectrail {

struct TLocalGrid {
  TCoordinate Design;     // in the drawing's units
  TCoordinate Reference;  // on the map grid
  Extended Cos = 1.0L;    // of θ, times the scale
  Extended Sin = 0.0L;

  // Grid metres per drawing unit.
  Extended Scale() const { return std::hypot(Cos, Sin); }

  TCoordinate Apply(const TCoordinate& point) const {
    const Extended dx = point.X - Design.X;
    const Extended dy = point.Y - Design.Y;
    return {Reference.X + Cos * dx - Sin * dy, Reference.Y + Sin * dx + Cos * dy};
  }
};

// The scales a placing may have, grid metres per drawing unit: a drawing in
// micrometres (1e-6) to one in units of a thousand kilometres (1e6). Beyond
// them a drawing shrinks to a point or spreads past the earth, the sign of
// a unit or a number gone wrong rather than of any real drawing.
inline constexpr Extended kLeastGridScale = 1e-6L;
inline constexpr Extended kGreatestGridScale = 1e6L;

inline bool ScaleWithinLimits(Extended scale) {
  return scale >= kLeastGridScale && scale <= kGreatestGridScale;
}

enum class TGridFault {
  None,
  NotFinite,        // a number of the placing is infinite or not a number
  ScaleOutOfRange,  // its scale lies outside kLeastGridScale to kGreatestGridScale
};

// Whether `grid` places a drawing as a real one can be placed.
inline TGridFault CheckLocalGrid(const TLocalGrid& grid) {
  if (!std::isfinite(grid.Design.X) || !std::isfinite(grid.Design.Y) ||
      !std::isfinite(grid.Reference.X) || !std::isfinite(grid.Reference.Y) ||
      !std::isfinite(grid.Cos) || !std::isfinite(grid.Sin))
    return TGridFault::NotFinite;
  if (!ScaleWithinLimits(grid.Scale())) return TGridFault::ScaleOutOfRange;
  return TGridFault::None;
}

// `north`: the drawing's direction of grid north, any length but zero;
// `scale`: grid metres per drawing unit.
inline TLocalGrid MakeLocalGrid(const TCoordinate& design, const TCoordinate& reference,
                                const TCoordinate& north, Extended scale) {
  const Extended theta = std::atan2(1.0L, 0.0L) - std::atan2(north.Y, north.X);
  return {design, reference, scale * std::cos(theta), scale * std::sin(theta)};
}

}  // namespace vectrail
