#include "geodesy/datum_shift_choice.h"

#include <algorithm>
#include <optional>

#include "geodesy/ellipsoid.h"
#include "geodesy/system_name.h"

namespace vectrail {
namespace {

constexpr std::string_view kHelmertName = "helmert";
constexpr std::string_view kBeta2007Name = "BETA2007";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace

std::optional<TDatumShift> ParseDatumShiftName(std::string_view name) {
  if (EqualsIgnoringCase(name, kHelmertName)) return TDatumShift::Helmert;
  if (EqualsIgnoringCase(name, kBeta2007Name)) return TDatumShift::Beta2007;
  return std::nullopt;
}

std::string_view DatumShiftName(TDatumShift datumShift) {
  return datumShift == TDatumShift::Beta2007 ? kBeta2007Name : kHelmertName;
}

bool DatumShiftAppliesTo(TDatumShift datumShift, std::string_view systemName) {
  const std::optional<TSystemName> system = ParseSystemName(systemName);
  if (!system) return false;
  return datumShift == TDatumShift::Helmert || system->Source.Name == BesselEllipsoid.Name;
}

}  // namespace vectrail
