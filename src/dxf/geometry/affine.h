// Affine maps of three-dimensional space, as 3x4 matrices.
#pragma once

#include <array>

#include "dxf/geometry/vector3.h"

namespace vectrail {

struct TAffine {
  // Rows of [linear part | translation]: p' = L p + T.
  std::array<std::array<double, 4>, 3> M{
      {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}}};

  TVector3 Apply(const TVector3& p) const {
    return {M[0][0] * p.X + M[0][1] * p.Y + M[0][2] * p.Z + M[0][3],
            M[1][0] * p.X + M[1][1] * p.Y + M[1][2] * p.Z + M[1][3],
            M[2][0] * p.X + M[2][1] * p.Y + M[2][2] * p.Z + M[2][3]};
  }
  // The linear part alone, for directions and axis vectors.
  TVector3 ApplyToDirection(const TVector3& v) const {
    return {M[0][0] * v.X + M[0][1] * v.Y + M[0][2] * v.Z,
            M[1][0] * v.X + M[1][1] * v.Y + M[1][2] * v.Z,
            M[2][0] * v.X + M[2][1] * v.Y + M[2][2] * v.Z};
  }
};

// a * b maps p to a(b(p)): b first.
TAffine operator*(const TAffine& a, const TAffine& b);

TAffine Translation(const TVector3& offset);
TAffine Scaling(const TVector3& factors);
TAffine RotationAboutZ(double radians);
// The map whose columns are the given images of the unit vectors.
TAffine FromAxes(const TVector3& x, const TVector3& y, const TVector3& z);

}  // namespace vectrail
