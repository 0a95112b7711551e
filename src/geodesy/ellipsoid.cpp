// Derived ellipsoid quantities: the standard relations of an ellipsoid of
// revolution (e.g. Torge & Müller, Geodesy), each written the way its users
// take it: e² from the flattening for the grid inverse, e from the two axes
// for the datum shift. The two agree to the last bits only.
#include "geodesy/ellipsoid.h"

#include <cmath>

namespace vectrail {

TEllipsoidQuantities DeriveQuantities(const TEllipsoid& ellipsoid) {
  const Extended a = ellipsoid.A;
  TEllipsoidQuantities q;
  q.F = 1.0L / ellipsoid.InvF;
  q.B = (1.0L - q.F) * a;
  q.E2 = 2.0L * q.F - q.F * q.F;
  q.E = std::sqrt((a * a - q.B * q.B) / (a * a));
  q.SecondE2 = 1.0L / (1.0L - q.E2) - 1.0L;
  q.N = (a - q.B) / (a + q.B);
  return q;
}

}  // namespace vectrail
