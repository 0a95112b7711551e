// The coordinate system a drawing's vertices tell by their form, for the
// system name "auto", and the words the statuses use for forms.
#pragma once

#include <optional>
#include <string>

#include "geodesy/coordinate_form.h"
#include "geodesy/coordinate_system.h"

namespace vectrail {

// The system name that `auto` chooses for a vertex of the form: "GK",
// "UTM32" (the zone in front), "CH1903", "WGSGeo"; empty where the form
// decides nothing: no form, or UTM without its zone (32 or 33).
std::string SystemNameOfForm(const TVertexForm& form);

// The system of that name with `datumShift` where it applies (GK). None
// where the form decides nothing or the datum shift does not apply.
std::optional<TCoordinateSystem> SystemOfForm(const TVertexForm& form, TDatumShift datumShift);

// Whether vertices of the form belong to `system`'s kind of coordinates.
bool FormFitsSystem(const TVertexForm& form, const TCoordinateSystem& system);

// The form in words: "Gauss-Krüger", "UTM zone 32 with the zone in front",
// "UTM without the zone number", "the Swiss grid", "degrees"; "no
// coordinate system".
std::string FormWords(const TVertexForm& form);

// The system `auto` found, as the Ready status names it: "UTM zone 32",
// "Swiss grid", "WGS84 degrees"; empty for Gauss-Krüger, whose status is
// that of -s GK.
std::string FoundSystemWords(const TVertexForm& form);

}  // namespace vectrail
