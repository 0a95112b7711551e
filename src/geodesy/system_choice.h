// The user's choice of the drawing's coordinate system: `auto` or a system
// by name, with the datum shift to WGS84. The command line and the window
// read it alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geodesy/coordinate_system.h"
#include "geodesy/number_pattern.h"

namespace vectrail {

// The name under which the system is found from the drawing's first vertex.
inline constexpr std::string_view kAutoSystemName = "auto";

struct TSystemChoice {
  // The system named, with its datum shift applied; none for `auto`.
  std::optional<TCoordinateSystem> Named = kGaussKruegerSystem;
  // As the user named it ("GK", "EPSG:31467", "auto"): for the statuses.
  std::string Label = "GK";
  // As asked for; `auto` applies it to the system it finds.
  TDatumShift DatumShift = TDatumShift::Helmert;

  bool IsAuto() const noexcept { return !Named; }

  // `auto`: the system that vertices of `found` are in, with the datum
  // shift; none where the pattern decides no system or the shift does not
  // apply to the one it decides.
  std::optional<TCoordinateSystem> Found(const TVertexPattern& found) const;

  // The named system; under `auto` Gauss-Krüger with the datum shift, whose
  // grid a run needs before it knows the system and which writes a drawing
  // without a vertex.
  TCoordinateSystem NamedOrDefault() const;
};

struct TSystemChoiceRead {
  std::optional<TSystemChoice> Choice;
  std::string Error;  // one line, when Choice is empty
};

// `name` is "auto", a system's name or EPSG code (system_name.h), or any
// other EPSG code, placed by PROJ (proj_crs.h). Errors: an unknown name, a
// code PROJ does not know or cannot place, a datum shift that does not
// apply to the system.
TSystemChoiceRead ReadSystemChoice(std::string_view name, TDatumShift datumShift);

}  // namespace vectrail
