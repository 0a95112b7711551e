// A Bessel 1841 system to WGS84 through a datum-shift grid: the first step is
// the one of the transformation entry point (the transverse Mercator inverse
// on Bessel 1841 for GK, degrees to radians for BesselGeo), the same
// functions on the same ellipsoid quantities; only the datum shift differs.
//
// Deviations from the entry point:
// - the system name is resolved and the ellipsoid quantities are derived once
//   per transformation, not per point;
// - ETRS89, the target datum of the German grid, is taken as WGS84, as
//   everywhere in the program (the two frames drift apart by about 2.5 cm a
//   year, close to a metre by now).
#include "geodesy/grid_transform.h"

#include <utility>

#include "geodesy/angles.h"
#include "geodesy/ellipsoid.h"
#include "geodesy/system_name.h"

namespace vectrail {

std::optional<TGridTransformation> TGridTransformation::For(std::string_view systemName,
                                                            const std::string& gridFile) {
  const std::optional<TSystemName> system = ParseSystemName(systemName);
  if (!system || system->Source.Name != BesselEllipsoid.Name) return std::nullopt;
  return TGridTransformation(system->IsGeographic, TNtv2GridShift(gridFile));
}

TGridTransformation::TGridTransformation(bool isGeographic, TNtv2GridShift shift)
    : isGeographic_(isGeographic),
      bessel_(MakeTransverseMercatorQuantities(BesselEllipsoid)),
      shift_(std::move(shift)) {}

TCoordinate TGridTransformation::operator()(const TCoordinate& point) {
  // Gauss-Krüger: the strip number is the easting's millions.
  const TGeographic onBessel = isGeographic_
                                   ? TGeographic{DegToRad(point.Y), DegToRad(point.X)}
                                   : TMGridToGeo(bessel_, false, point.X, point.Y);
  const TGeographic shifted = shift_.Apply(onBessel);
  return {RadToDeg(shifted.Longitude), RadToDeg(shifted.Latitude)};
}

}  // namespace vectrail
