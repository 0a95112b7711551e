// Checks of a written polyline against a reference curve.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/vector3.h"

namespace vectrail::test {

inline double DistanceToPolyline(const TVector3& p, std::span<const TVector3> polyline) {
  double best = std::numeric_limits<double>::infinity();
  if (polyline.size() == 1) return Length(p - polyline[0]);
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    best = std::min(best, DistanceToSegment(p, polyline[i - 1], polyline[i]));
  }
  return best;
}

// Both ways within the tolerance: every dense reference point near the
// polyline (no chord strays), every written point near the reference (no
// point off the right stretch of curve).
inline void ExpectWithinTolerance(std::span<const TVector3> written,
                                  std::span<const TVector3> dense, double tolerance) {
  ASSERT_GE(written.size(), 2u);
  const double slack = tolerance * 1e-9 + 1e-12;
  double worst = 0.0;
  for (const TVector3& p : dense) worst = std::max(worst, DistanceToPolyline(p, written));
  EXPECT_LE(worst, tolerance + slack) << "a chord lies farther than the tolerance";
  for (const TVector3& p : written) {
    EXPECT_LE(DistanceToPolyline(p, dense), tolerance + slack) << "point off the reference";
  }
}

// The written points lie on the ellipse (its implicit equation, within 1e-9
// of its size) and the polyline's ends are the curve's ends, in either order.
inline void ExpectOnEllipse(std::span<const TVector3> written, const TEllipse& e,
                            std::span<const TVector3> dense) {
  const double a = Length(e.MajorAxis);
  const double b = e.Ratio * a;
  const TVector3 major = Normalised(e.MajorAxis);
  const TVector3 normal = Normalised(e.Extrusion);
  const TVector3 minor = Cross(normal, major);
  const double scale = 1e-9 * (a + Length(e.Center));
  for (const TVector3& p : written) {
    const TVector3 d = p - e.Center;
    const double x = Dot(d, major) / a;
    const double y = Dot(d, minor) / b;
    EXPECT_NEAR(std::hypot(x, y) * a, a, scale);
    EXPECT_NEAR(Dot(d, normal), 0.0, scale);
  }
  const TVector3 first = dense.front(), last = dense.back();
  if (Length(first - last) <= scale) {
    // A whole curve: closed, wherever it starts.
    EXPECT_LE(Length(written.front() - written.back()), scale);
    return;
  }
  const bool forward =
      Length(written.front() - first) <= scale && Length(written.back() - last) <= scale;
  const bool backward =
      Length(written.front() - last) <= scale && Length(written.back() - first) <= scale;
  EXPECT_TRUE(forward || backward) << "the polyline does not end where the curve does";
}

}  // namespace vectrail::test
