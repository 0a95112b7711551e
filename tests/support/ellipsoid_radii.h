// The ellipsoid's radii of curvature at a latitude, by their closed forms:
// what the transverse Mercator series are checked against (the meridian arc
// is the integral of the meridian radius). The program itself needs neither.
#pragma once

#include <cmath>
#include <type_traits>

#include "geodesy/tm_grid_series.h"

namespace vectrail::testing {

// Latitude in radians, radius in metres.
template <TransformScalar T>
inline T MeridianRadius(const TTransverseMercatorQuantitiesOf<T>& q,
                        std::type_identity_t<T> latitude) {
  const T s = std::sin(latitude);
  const T w = FactorW(q, s * s);
  return q.EquatorRadius / (w * w * w);
}

template <TransformScalar T>
inline T PrimeVerticalRadius(const TTransverseMercatorQuantitiesOf<T>& q,
                             std::type_identity_t<T> latitude) {
  const T s = std::sin(latitude);
  return q.A / FactorW(q, s * s);
}

}  // namespace vectrail::testing
