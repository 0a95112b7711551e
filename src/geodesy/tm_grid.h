// Transverse Mercator grid coordinates (Gauss-Krüger or UTM) to latitude and
// longitude on the grid's own ellipsoid.
#pragma once

#include <array>

#include "geodesy/ellipsoid.h"
#include "geodesy/extended.h"
#include "geodesy/geographic.h"

namespace vectrail {

// What the inversion needs of one ellipsoid; the same for every point.
struct TTransverseMercatorQuantities {
  Extended A = 0.0L;
  Extended E2 = 0.0L;             // first eccentricity squared
  Extended SecondE2 = 0.0L;       // second eccentricity squared
  Extended EquatorRadius = 0.0L;  // A · (1 − e²), the meridian radius at the equator
  Extended InverseA = 0.0L;
  Extended InverseEquatorRadius = 0.0L;
  Extended InverseOneMinusE2 = 0.0L;
  // The meridian arc α·φ − β·sin 2φ + γ·sin 4φ − δ·sin 6φ + ε·sin 8φ, metres:
  // α, and the sines' coefficients (−β, γ, −δ, ε).
  Extended Alpha = 0.0L;
  std::array<Extended, 4> ArcSines{};
  // The footpoint latitude from the rectifying latitude μ = arc / α:
  // μ + Σ dₖ sin 2kμ, the coefficients dₖ.
  Extended InverseAlpha = 0.0L;
  std::array<Extended, 4> FootpointSines{};
};

TTransverseMercatorQuantities MakeTransverseMercatorQuantities(const TEllipsoid& ellipsoid);

// Functions of a latitude in radians, in metres.
Extended MeridianArc(const TTransverseMercatorQuantities& q, Extended latitude);
Extended MeridianRadius(const TTransverseMercatorQuantities& q, Extended latitude);
Extended PrimeVerticalRadius(const TTransverseMercatorQuantities& q, Extended latitude);

// The easting carries the strip number (Gauss-Krüger: central meridian 3° times
// the strip, scale 1) or the zone number (UTM: central meridian 6° times the
// zone − 183°, scale 0.9996) as its millions, with 500,000 on the central
// meridian; the northing has no false northing. An easting whose number lies
// outside the 32-bit integers, or is not finite, yields NaN.
TGeographic TMGridToGeo(const TTransverseMercatorQuantities& q, bool isUTM, Extended easting,
                        Extended northing);
TGeographic TMGridToGeo(const TEllipsoid& ellipsoid, bool isUTM, Extended easting,
                        Extended northing);

}  // namespace vectrail
