// Datum shift through earth-centred cartesian coordinates: geographic to
// cartesian on one ellipsoid, the seven-parameter transformation, and back to
// geographic on another.
#pragma once

#include "geodesy/ellipsoid.h"
#include "geodesy/extended.h"
#include "geodesy/geographic.h"

namespace vectrail {

// Metres; X towards latitude 0° longitude 0°, Y towards 0° 90° east, Z north.
struct TCartesian {
  Extended X = 0.0L;
  Extended Y = 0.0L;
  Extended Z = 0.0L;
};

// What the conversions between geographic and cartesian coordinates need of
// one ellipsoid.
struct TGeocentricQuantities {
  Extended A = 0.0L;
  Extended E = 0.0L;   // first eccentricity, from the two axes
  Extended E2 = 0.0L;  // its square
  Extended OneMinusE2 = 0.0L;
  Extended E2A = 0.0L;  // e² · A
};

// The seven parameters ready to apply: metres, a scale factor, radians.
struct THelmertParameters {
  Extended TX = 0.0L;
  Extended TY = 0.0L;
  Extended TZ = 0.0L;
  Extended Scale = 1.0L;
  Extended RX = 0.0L;
  Extended RY = 0.0L;
  Extended RZ = 0.0L;
};

// Real points need about seven passes of the latitude iteration; a point that
// has not settled after this many never will.
inline constexpr int kMaxLatitudePasses = 100;

// The latitude iteration stops once two passes agree this closely (radians).
inline constexpr Extended kLatitudeTolerance = 1e-15L;

TGeocentricQuantities MakeGeocentricQuantities(const TEllipsoid& ellipsoid);

// Reverse applies the ellipsoid's parameters with all seven signs reversed:
// from its datum to WGS84.
THelmertParameters MakeHelmertParameters(const TEllipsoid& ellipsoid, bool reverse);

TCartesian GeoToCartesian(const TGeocentricQuantities& q, Extended longitude, Extended latitude,
                          Extended height);
TCartesian GeoToCartesian(const TEllipsoid& ellipsoid, Extended longitude, Extended latitude,
                          Extended height);

TCartesian HelmertTransform(const TCartesian& point, const THelmertParameters& parameters);
TCartesian HelmertTransform(const TCartesian& point, const TEllipsoid& ellipsoid, bool reverse);

// A point that is not finite, or whose latitude does not settle, yields NaN
// in all three values.
TGeodetic CartesianToGeo(const TGeocentricQuantities& q, const TCartesian& point);
TGeodetic CartesianToGeo(const TEllipsoid& ellipsoid, const TCartesian& point);

}  // namespace vectrail
