/*
 * Builds and chains affine maps. Translation, scaling and rotation start from the identity that a
 * default TAffine holds and overwrite only their own entries, so the rest stays neutral.
 */
#include "dxf/geometry/affine.h"

#include <cmath>

namespace vectrail {

TAffine operator*(const TAffine& a, const TAffine& b) {
  TAffine result;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The unstored bottom row is 0 0 0 1, so only column 3 takes in a's own translation:
      // Translation by 5 times Scaling by 2 sends X = 1 to 7.
      double sum = j == 3 ? a.M[i][3] : 0.0;
      for (int k = 0; k < 3; ++k) sum += a.M[i][k] * b.M[k][j];
      result.M[i][j] = sum;
    }
  }
  return result;
}

TAffine Translation(const TVector3& offset) {
  TAffine result;
  result.M[0][3] = offset.X;
  result.M[1][3] = offset.Y;
  result.M[2][3] = offset.Z;
  return result;
}

TAffine Scaling(const TVector3& factors) {
  TAffine result;
  result.M[0][0] = factors.X;
  result.M[1][1] = factors.Y;
  result.M[2][2] = factors.Z;
  return result;
}

TAffine RotationAboutZ(double radians) {
  TAffine result;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  result.M[0][0] = c;
  result.M[0][1] = -s;
  result.M[1][0] = s;
  result.M[1][1] = c;
  return result;
}

TAffine FromAxes(const TVector3& x, const TVector3& y, const TVector3& z) {
  TAffine result;
  result.M = {{{x.X, y.X, z.X, 0.0}, {x.Y, y.Y, z.Y, 0.0}, {x.Z, y.Z, z.Z, 0.0}}};
  return result;
}

}  // namespace vectrail
