// The transformation entry point: resolve the system name, bring the point to
// latitude and longitude on the system's ellipsoid, shift the datum to WGS84
// where that ellipsoid is not WGS84.
//
// Deviation from recomputing everything per call: each built-in ellipsoid's
// quantities are derived once, on first use, into function-local constants
// (thread-safe initialisation, read-only afterwards); the values are those a
// per-call derivation gives.
#include "geodesy/transform.h"

#include "geodesy/angles.h"
#include "geodesy/datum_shift.h"
#include "geodesy/swiss_grid.h"
#include "geodesy/system_name.h"
#include "geodesy/tm_grid.h"

namespace vectrail {
namespace {

constexpr Extended ZoneEastingUnit = 1000000.0L;       // a leading zone number counts millions
constexpr Extended ZoneTensEastingUnit = 10000000.0L;  // its tens, ten millions
constexpr std::int32_t DecimalBase = 10;

struct TPreparedEllipsoid {
  TTransverseMercatorQuantities Grid;
  TGeocentricQuantities Geocentric;
  THelmertParameters ToWGS84;    // the parameters reversed
  THelmertParameters FromWGS84;  // the parameters as stored
};

TPreparedEllipsoid Prepare(const TEllipsoid& ellipsoid) {
  return {MakeTransverseMercatorQuantities(ellipsoid), MakeGeocentricQuantities(ellipsoid),
          MakeHelmertParameters(ellipsoid, true), MakeHelmertParameters(ellipsoid, false)};
}

// The system names lead to the two built-in ellipsoids only.
const TPreparedEllipsoid& Prepared(const TEllipsoid& ellipsoid) {
  static const TPreparedEllipsoid bessel = Prepare(BesselEllipsoid);
  static const TPreparedEllipsoid wgs84 = Prepare(WGS84Ellipsoid);
  return ellipsoid.Name == BesselEllipsoid.Name ? bessel : wgs84;
}

// A UTM easting may come without its zone number or with only the zone's last
// digit in front; the zone of the system name completes it. One that carries
// the full zone number keeps it.
Extended CompleteUtmEasting(Extended easting, std::int32_t zone) {
  if (easting < ZoneEastingUnit) return zone * ZoneEastingUnit + easting;
  if (easting < ZoneTensEastingUnit) return (zone / DecimalBase) * ZoneTensEastingUnit + easting;
  return easting;
}

TGeographic ShiftDatum(const TGeographic& point, const TPreparedEllipsoid& source,
                       const TPreparedEllipsoid& target) {
  TCartesian cartesian = GeoToCartesian(source.Geocentric, point.Longitude, point.Latitude, 0.0L);
  cartesian = HelmertTransform(cartesian, source.ToWGS84);
  cartesian = HelmertTransform(cartesian, target.FromWGS84);
  const TGeodetic shifted = CartesianToGeo(target.Geocentric, cartesian);
  return {shifted.Latitude, shifted.Longitude};
}

TCoordinate ToDegrees(const TGeographic& point) {
  return {RadToDeg(point.Longitude), RadToDeg(point.Latitude)};
}

}  // namespace

std::optional<TCoordinate> TransformToWGSGeo(const TCoordinate& point,
                                             std::string_view systemName) {
  const std::optional<TSystemName> system = ParseSystemName(systemName);
  if (!system) return std::nullopt;

  if (system->IsSwiss) {
    const TGeodetic swiss = SwissGridToGeo(point.X, point.Y, 0.0L);
    return ToDegrees({swiss.Latitude, swiss.Longitude});
  }

  const TPreparedEllipsoid& source = Prepared(system->Source);
  TGeographic geographic;
  if (system->IsGeographic) {
    geographic = {DegToRad(point.Y), DegToRad(point.X)};
  } else {
    const Extended easting = system->IsUTM ? CompleteUtmEasting(point.X, system->Zone) : point.X;
    geographic = TMGridToGeo(source.Grid, system->IsUTM, easting, point.Y);
  }

  if (system->Source.Name != system->Target.Name)
    geographic = ShiftDatum(geographic, source, Prepared(system->Target));
  return ToDegrees(geographic);
}

}  // namespace vectrail
