// The system resolved once per run instead of once per point.
//
// Deviations from resolving and deriving everything per point: the two
// built-in ellipsoids' quantities are derived once, on first use, into
// function-local constants (thread-safe initialisation, read-only
// afterwards), the values a per-point derivation gives; a system on WGS84
// runs no seven-parameter step, since with all parameters zero it returns
// every finite point unchanged to the last bit (m = 1, every rotation 0) and
// a point that is not finite yields NaN either way.
//
// The grid datum shift takes the same first step on the same quantities as
// the seven parameters; ETRS89, the target datum of the German grid, is
// taken as WGS84, as everywhere in the program (the two frames drift apart by
// about 2.5 cm a year, close to a metre by now).
#include "geodesy/transformation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "geodesy/angles.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/swiss_grid.h"
#include "geodesy/zone_eastings.h"

namespace vectrail {
namespace {

constexpr Extended kZoneEastingUnit = 1000000.0L;       // a leading zone number counts millions
constexpr Extended kZoneTensEastingUnit = 10000000.0L;  // its tens, ten millions
constexpr std::int32_t kDecimalBase = 10;
constexpr std::size_t kDoublePathChunk = 64;
constexpr double kUtmZoneWidthDegrees = 6.0;

// A UTM easting may come without its zone number or with only the zone's last
// digit in front; the zone of the system completes it. One that carries the
// full zone number keeps it. A completed easting must land in the system's
// zone: a negative one, or a last digit that is not the zone's, would borrow
// a neighbour's numbers and place the point there; NaN instead.
Extended CompleteUtmEasting(Extended easting, std::int32_t zone) {
  if (easting >= kZoneTensEastingUnit) return easting;
  const Extended completed = easting < kZoneEastingUnit
                                 ? zone * kZoneEastingUnit + easting
                                 : (zone / kDecimalBase) * kZoneTensEastingUnit + easting;
  const bool inZone = easting >= 0.0L && completed >= zone * kZoneEastingUnit &&
                      completed < (zone + 1) * kZoneEastingUnit;
  return inZone ? completed : std::numeric_limits<Extended>::quiet_NaN();
}

// The zone a completed UTM easting carries in front; 0 for none of the 60.
std::int32_t ZoneOfEasting(Extended easting) {
  constexpr Extended kPastLastZone = 61 * kZoneEastingUnit;
  if (!(easting >= kZoneEastingUnit && easting < kPastLastZone)) return 0;
  return static_cast<std::int32_t>(easting / kZoneEastingUnit);
}

constexpr TCoordinate kNoPosition{std::numeric_limits<Extended>::quiet_NaN(),
                                  std::numeric_limits<Extended>::quiet_NaN()};

const TGeocentricQuantities& Wgs84Geocentric() {
  static const TGeocentricQuantities wgs84 = MakeGeocentricQuantities(WGS84Ellipsoid);
  return wgs84;
}

TGeographic ShiftDatumByHelmert(const TGeographic& point, const TGeocentricQuantities& source,
                                const THelmertParameters& toWgs84) {
  TCartesian cartesian = GeoToCartesian(source, point.Longitude, point.Latitude, 0.0L);
  cartesian = HelmertTransform(cartesian, toWgs84);
  const TGeodetic shifted = CartesianToGeo(Wgs84Geocentric(), cartesian);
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

TTransformation::TPreparedEllipsoid TTransformation::Prepare(const TEllipsoid& ellipsoid) {
  const auto derive = [](const TEllipsoid& e) {
    return TPreparedEllipsoid{MakeTransverseMercatorQuantities(e), MakeGeocentricQuantities(e),
                              MakeHelmertParameters(e, true)};
  };
  static const TPreparedEllipsoid bessel = derive(BesselEllipsoid);
  static const TPreparedEllipsoid wgs84 = derive(WGS84Ellipsoid);
  if (ellipsoid == BesselEllipsoid) return bessel;
  if (ellipsoid == WGS84Ellipsoid) return wgs84;
  return derive(ellipsoid);
}

const TGaussKruegerDouble& TTransformation::BesselGaussKruegerDouble() {
  static const TPreparedEllipsoid bessel = Prepare(BesselEllipsoid);
  static const TGaussKruegerDouble path(bessel.Grid, bessel.Geocentric, bessel.ToWGS84,
                                        Wgs84Geocentric());
  return path;
}

TTransformation::TTransformation(const TCoordinateSystem& system,
                                 std::optional<TNumberPattern> requiredPattern,
                                 std::optional<TLocalGrid> localGrid)
    : system_(system),
      requiredPattern_(requiredPattern),
      localGrid_(localGrid),
      ellipsoid_(Prepare(system.Ellipsoid)) {
  if (system.FirstStep == TFirstStep::GaussKruegerGrid &&
      system.DatumShift == TDatumShift::Helmert && system.Ellipsoid == BesselEllipsoid)
    doublePath_ = &BesselGaussKruegerDouble();
  if (system.DatumShift == TDatumShift::Beta2007) grid_.emplace(std::string(kBeta2007GridFile));
  if (system.FirstStep == TFirstStep::Proj) proj_.emplace(system.EpsgCode);
}

bool TTransformation::HasPattern(const TCoordinate& point) const {
  return !requiredPattern_ ||
         PatternOf(static_cast<double>(point.X), static_cast<double>(point.Y)).Pattern ==
             *requiredPattern_;
}

TTransformation::TPlacement TTransformation::Place(const TCoordinate& point) const {
  if (!localGrid_) return PlaceOnGrid(point);
  if (!std::isfinite(point.X) || !std::isfinite(point.Y))
    return {kNoPosition, TNoPositionReason::NotANumber};
  return PlaceOnGrid(localGrid_->Apply(point));
}

TTransformation::TPlacement TTransformation::PlaceOnGrid(const TCoordinate& point) const {
  using enum TNoPositionReason;
  if (!HasPattern(point)) return {kNoPosition, OtherPattern};
  if (!std::isfinite(point.X) || !std::isfinite(point.Y)) return {kNoPosition, NotANumber};
  // Outside the area; a latitude past the pole lies outside every area.
  const auto within = [](const TSystemArea& area, const TCoordinate& result) -> TPlacement {
    const double latitude = static_cast<double>(result.Y);
    if (area.Contains(static_cast<double>(result.X), latitude)) return {result};
    return {kNoPosition, std::fabs(latitude) > 90.0 ? BeyondPole : OutsideArea};
  };
  TGeographic geographic;
  TSystemArea area = system_.Area;
  // A grid's: the easting whose part within its zone or strip is checked
  // last, where nothing else has refused the point.
  std::optional<Extended> gridEasting;
  switch (system_.FirstStep) {
    case TFirstStep::SwissGrid: {
      // The polynomials give WGS84 directly: no datum shift follows.
      const TGeodetic swiss = SwissGridToGeo(point.X, point.Y, 0.0L);
      return within(system_.Area, ToDegrees({swiss.Latitude, swiss.Longitude}));
    }
    case TFirstStep::Proj:
      // A comparison or four: the check costs the conversion nothing.
      if (!system_.Bounds.Contains(static_cast<double>(point.X), static_cast<double>(point.Y)))
        return {kNoPosition, OutsideArea};
      // PROJ's operation ends on WGS84, its own datum shift included.
      return within(system_.Area, proj_->Apply(point));
    case TFirstStep::Geographic: geographic = {DegToRad(point.Y), DegToRad(point.X)}; break;
    case TFirstStep::GaussKruegerGrid:
      geographic = TMGridToGeo(ellipsoid_.Grid, false, point.X, point.Y);
      if (std::isnan(geographic.Longitude)) return {kNoPosition, NoSuchStrip};
      gridEasting = point.X;
      break;
    case TFirstStep::UtmGrid: {
      const Extended easting = CompleteUtmEasting(point.X, system_.Zone);
      if (std::isnan(easting)) return {kNoPosition, NoSuchZone};
      // A point with a zone of its own in front lies in that zone's area.
      if (const std::int32_t zone = ZoneOfEasting(easting); zone != 0)
        area.CentralLongitude += kUtmZoneWidthDegrees * (zone - system_.Zone);
      geographic = TMGridToGeo(ellipsoid_.Grid, true, easting, point.Y);
      if (std::isnan(geographic.Longitude)) return {kNoPosition, NoSuchZone};
      gridEasting = easting;
      break;
    }
  }
  switch (system_.DatumShift) {
    case TDatumShift::None: break;
    case TDatumShift::Helmert:
      geographic = ShiftDatumByHelmert(geographic, ellipsoid_.Geocentric, ellipsoid_.ToWGS84);
      break;
    case TDatumShift::Beta2007: {
      const TGeographic shifted = grid_->Apply(geographic);
      if (std::isnan(shifted.Latitude)) {
        // A grid covers a country only: a point the seven parameters place
        // within the system's area lies outside the grid, any other outside
        // the area.
        const TPlacement helmert =
            within(area, ToDegrees(ShiftDatumByHelmert(geographic, ellipsoid_.Geocentric,
                                                       ellipsoid_.ToWGS84)));
        return {kNoPosition, std::isnan(helmert.Position.X) ? helmert.Reason : OutsideGrid};
      }
      geographic = shifted;
      break;
    }
  }
  const TPlacement placed = within(area, ToDegrees(geographic));
  if (!std::isnan(placed.Position.X) && gridEasting &&
      !WithinZoneEastings(static_cast<double>(*gridEasting)))
    return {kNoPosition, OutsideZoneEastings};
  return placed;
}

void TTransformation::TransformForDecimals(const TCoordinate* points, TCoordinate* results,
                                           std::size_t count, int decimals) const {
  if (!localGrid_) {
    TransformOnGrid(points, results, count, decimals);
    return;
  }
  TCoordinate onGrid[kDoublePathChunk];
  for (std::size_t first = 0; first < count; first += kDoublePathChunk) {
    const std::size_t n = std::min(kDoublePathChunk, count - first);
    for (std::size_t i = 0; i < n; ++i) {
      const TCoordinate& point = points[first + i];
      // A coordinate that is not finite stays so: NaN placed anywhere.
      onGrid[i] = std::isfinite(point.X) && std::isfinite(point.Y) ? localGrid_->Apply(point)
                                                                   : kNoPosition;
    }
    TransformOnGrid(onGrid, results + first, n, decimals);
  }
}

void TTransformation::TransformOnGrid(const TCoordinate* points, TCoordinate* results,
                                      std::size_t count, int decimals) const {
  if (!doublePath_ || decimals < 0 || decimals > kMaxDoubleDecimals) {
    for (std::size_t i = 0; i < count; ++i) results[i] = PlaceOnGrid(points[i]).Position;
    return;
  }
  const double scale = std::pow(10.0, decimals);
  TDoubleDegrees fast[kDoublePathChunk];
  for (std::size_t first = 0; first < count; first += kDoublePathChunk) {
    const std::size_t n = std::min(kDoublePathChunk, count - first);
    doublePath_->ToWgs84Degrees(points + first, fast, n);
    for (std::size_t i = 0; i < n; ++i) {
      if (fast[i].Accepted &&
          !NearRoundingBoundary(fast[i].Longitude, scale, kDoublePathBoundDegrees) &&
          !NearRoundingBoundary(fast[i].Latitude, scale, kDoublePathBoundDegrees)) {
        const TCoordinate& point = points[first + i];
        results[first + i] =
            HasPattern(point) && system_.Area.Contains(fast[i].Longitude, fast[i].Latitude) &&
                    WithinZoneEastings(static_cast<double>(point.X))
                ? TCoordinate{fast[i].Longitude, fast[i].Latitude}
                : kNoPosition;
      } else {
        results[first + i] = PlaceOnGrid(points[first + i]).Position;
      }
    }
  }
}

}  // namespace vectrail
