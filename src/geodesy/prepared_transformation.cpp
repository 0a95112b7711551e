// The system name resolved once per run instead of once per point.
//
// Deviations from resolving and deriving everything per point: each built-in
// ellipsoid's quantities are derived once, on first use, into function-local
// constants (thread-safe initialisation, read-only afterwards), the values a
// per-point derivation gives; the seven-parameter step from WGS84 to the
// target WGS84 is not run, since with all parameters zero it returns every
// finite point unchanged to the last bit (m = 1, every rotation 0) and a
// point that is not finite yields NaN either way.
#include "geodesy/prepared_transformation.h"

#include <algorithm>
#include <cmath>

#include "geodesy/angles.h"
#include "geodesy/gauss_krueger_double.h"
#include "geodesy/swiss_grid.h"
#include "geodesy/system_name.h"

namespace vectrail {
namespace {

constexpr Extended ZoneEastingUnit = 1000000.0L;       // a leading zone number counts millions
constexpr Extended ZoneTensEastingUnit = 10000000.0L;  // its tens, ten millions
constexpr std::int32_t DecimalBase = 10;

TPreparedEllipsoid Prepare(const TEllipsoid& ellipsoid) {
  return {MakeTransverseMercatorQuantities(ellipsoid), MakeGeocentricQuantities(ellipsoid),
          MakeHelmertParameters(ellipsoid, true)};
}

// The system names lead to the two built-in ellipsoids only.
const TPreparedEllipsoid& Prepared(const TEllipsoid& ellipsoid) {
  static const TPreparedEllipsoid bessel = Prepare(BesselEllipsoid);
  static const TPreparedEllipsoid wgs84 = Prepare(WGS84Ellipsoid);
  return ellipsoid.Name == BesselEllipsoid.Name ? bessel : wgs84;
}

const TPreparedEllipsoid& PreparedWgs84() { return Prepared(WGS84Ellipsoid); }

const TGaussKruegerDouble& BesselGaussKruegerDouble() {
  static const TGaussKruegerDouble path(Prepared(BesselEllipsoid).Grid,
                                        Prepared(BesselEllipsoid).Geocentric,
                                        Prepared(BesselEllipsoid).ToWGS84,
                                        PreparedWgs84().Geocentric);
  return path;
}

// A UTM easting may come without its zone number or with only the zone's last
// digit in front; the zone of the system name completes it. One that carries
// the full zone number keeps it.
Extended CompleteUtmEasting(Extended easting, std::int32_t zone) {
  if (easting < ZoneEastingUnit) return zone * ZoneEastingUnit + easting;
  if (easting < ZoneTensEastingUnit) return (zone / DecimalBase) * ZoneTensEastingUnit + easting;
  return easting;
}

TGeographic ShiftDatumByHelmert(const TGeographic& point, const TPreparedEllipsoid& source) {
  TCartesian cartesian = GeoToCartesian(source.Geocentric, point.Longitude, point.Latitude, 0.0L);
  cartesian = HelmertTransform(cartesian, source.ToWGS84);
  const TGeodetic shifted = CartesianToGeo(PreparedWgs84().Geocentric, cartesian);
  return {shifted.Latitude, shifted.Longitude};
}

TCoordinate ToDegrees(const TGeographic& point) {
  return {RadToDeg(point.Longitude), RadToDeg(point.Latitude)};
}

// Whether `value`, rounded half away from zero at `scale` = 10^decimals, may
// round differently from a value within `bound` of it: true when a rounding
// boundary (a half unit) or zero, where the sign changes, lies within the
// bound. The product value · scale is rounded once, by at most half a unit
// in its last place; scaled · 2⁻⁵¹ is at least two such units and widens
// the margin by them. A margin of half a unit or more finds every value
// near a boundary.
bool NearRoundingBoundary(double value, double scale, double bound) {
  if (!(std::fabs(value) > bound)) return true;  // NaN too
  const double scaled = std::fabs(value) * scale;
  const double margin = bound * scale + scaled * 0x1p-51;
  const double distance = std::fabs(scaled - std::floor(scaled) - 0.5);
  return !(distance > margin);
}

}  // namespace

std::optional<TPreparedTransformation> TPreparedTransformation::FromSystemName(
    std::string_view systemName) {
  const std::optional<TSystemName> system = ParseSystemName(systemName);
  if (!system) return std::nullopt;
  TPreparedTransformation prepared;
  prepared.firstStep_ = system->IsSwiss        ? TFirstStep::SwissGrid
                        : system->IsGeographic ? TFirstStep::Geographic
                                               : TFirstStep::TransverseMercator;
  prepared.isUtm_ = system->IsUTM;
  prepared.zone_ = system->Zone;
  prepared.source_ = &Prepared(system->Source);
  prepared.datumShift_ = system->Source.Name != system->Target.Name ? TDatumShiftKind::Helmert
                                                                    : TDatumShiftKind::None;
  if (prepared.firstStep_ == TFirstStep::TransverseMercator && !prepared.isUtm_ &&
      prepared.source_ == &Prepared(BesselEllipsoid))
    prepared.doublePath_ = &BesselGaussKruegerDouble();
  return prepared;
}

TCoordinate TPreparedTransformation::Transform(const TCoordinate& point) const {
  TGeographic geographic;
  switch (firstStep_) {
    case TFirstStep::SwissGrid: {
      // The polynomials give WGS84 directly: no datum shift follows.
      const TGeodetic swiss = SwissGridToGeo(point.X, point.Y, 0.0L);
      return ToDegrees({swiss.Latitude, swiss.Longitude});
    }
    case TFirstStep::Geographic:
      geographic = {DegToRad(point.Y), DegToRad(point.X)};
      break;
    case TFirstStep::TransverseMercator: {
      const Extended easting = isUtm_ ? CompleteUtmEasting(point.X, zone_) : point.X;
      geographic = TMGridToGeo(source_->Grid, isUtm_, easting, point.Y);
      break;
    }
  }
  switch (datumShift_) {
    case TDatumShiftKind::None:
      break;
    case TDatumShiftKind::Helmert:
      geographic = ShiftDatumByHelmert(geographic, *source_);
      break;
  }
  return ToDegrees(geographic);
}

void TPreparedTransformation::TransformForDecimals(const TCoordinate* points,
                                                   TCoordinate* results, std::size_t count,
                                                   int decimals) const {
  if (!doublePath_ || decimals < 0 || decimals > MaxDoubleDecimals) {
    for (std::size_t i = 0; i < count; ++i) results[i] = Transform(points[i]);
    return;
  }
  const double scale = std::pow(10.0, decimals);
  constexpr std::size_t Chunk = 64;
  TDoubleDegrees fast[Chunk];
  for (std::size_t first = 0; first < count; first += Chunk) {
    const std::size_t n = std::min(Chunk, count - first);
    doublePath_->ToWgs84Degrees(points + first, fast, n);
    for (std::size_t i = 0; i < n; ++i) {
      if (fast[i].Accepted &&
          !NearRoundingBoundary(fast[i].Longitude, scale, DoublePathBoundDegrees) &&
          !NearRoundingBoundary(fast[i].Latitude, scale, DoublePathBoundDegrees)) {
        results[first + i] = {fast[i].Longitude, fast[i].Latitude};
      } else {
        results[first + i] = Transform(points[first + i]);
      }
    }
  }
}

}  // namespace vectrail
