/*
 * Translates between the names of the datum shifts and their values, and puts a chosen shift into
 * a coordinate system where it applies. Whether it applies depends on the system's ellipsoid
 * alone, not on its first step.
 */
#include "geodesy/datum_shift_choice.h"

#include "core/ascii_case.h"
#include "geodesy/ellipsoid.h"

namespace vectrail {
namespace {

constexpr std::string_view kNoneName = "none";
constexpr std::string_view kHelmertName = "helmert";
constexpr std::string_view kBeta2007Name = "BETA2007";

}  // namespace

std::optional<TDatumShift> ParseDatumShiftName(std::string_view name) {
  if (EqualsIgnoringAsciiCase(name, kHelmertName)) return TDatumShift::Helmert;
  if (EqualsIgnoringAsciiCase(name, kBeta2007Name)) return TDatumShift::Beta2007;
  // "none" ends here too: it is a name for display, not a choice.
  return std::nullopt;
}

std::string_view DatumShiftName(TDatumShift datumShift) {
  switch (datumShift) {
    case TDatumShift::None: return kNoneName;
    case TDatumShift::Helmert: return kHelmertName;
    case TDatumShift::Beta2007: return kBeta2007Name;
  }
  return kNoneName;
}

std::optional<TCoordinateSystem> WithDatumShift(const TCoordinateSystem& system,
                                                TDatumShift datumShift) {
  // Compares all values, so an ellipsoid with Bessel's axes but other parameters does not count.
  const bool onBessel = system.Ellipsoid == BesselEllipsoid;
  TCoordinateSystem shifted = system;
  switch (datumShift) {
    case TDatumShift::None:
      // Without a shift the points would stay on the Bessel datum instead of reaching WGS84.
      if (onBessel) return std::nullopt;
      shifted.DatumShift = TDatumShift::None;
      return shifted;
    case TDatumShift::Helmert:
      // The Swiss polynomials and the systems on WGS84 end on WGS84 already.
      shifted.DatumShift = onBessel ? TDatumShift::Helmert : TDatumShift::None;
      return shifted;
    case TDatumShift::Beta2007:
      if (!onBessel) return std::nullopt;
      shifted.DatumShift = TDatumShift::Beta2007;
      return shifted;
  }
  // Reached only by a value that is none of the enumerators.
  return std::nullopt;
}

}  // namespace vectrail
