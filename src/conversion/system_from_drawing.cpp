#include "conversion/system_from_drawing.h"

#include "geodesy/datum_shift_choice.h"
#include "geodesy/system_name.h"

namespace vectrail {

std::string SystemNameOfForm(const TVertexForm& form) {
  switch (form.Form) {
    case TCoordinateForm::GaussKrueger: return "GK";
    case TCoordinateForm::UtmWithZone: return "UTM" + std::to_string(form.Zone);
    case TCoordinateForm::SwissGrid: return "CH1903";
    case TCoordinateForm::Degrees: return "WGSGeo";
    case TCoordinateForm::None:
    case TCoordinateForm::UtmWithoutZone: return {};
  }
  return {};
}

std::optional<TCoordinateSystem> SystemOfForm(const TVertexForm& form, TDatumShift datumShift) {
  const std::optional<TCoordinateSystem> system = ParseSystemName(SystemNameOfForm(form));
  if (!system) return std::nullopt;
  // The systems on WGS84 take "helmert" as their none.
  return WithDatumShift(*system, datumShift);
}

bool FormFitsSystem(const TVertexForm& form, const TCoordinateSystem& system) {
  switch (form.Form) {
    case TCoordinateForm::GaussKrueger: return system.FirstStep == TFirstStep::GaussKruegerGrid;
    case TCoordinateForm::UtmWithZone:
    case TCoordinateForm::UtmWithoutZone: return system.FirstStep == TFirstStep::UtmGrid;
    case TCoordinateForm::SwissGrid: return system.FirstStep == TFirstStep::SwissGrid;
    case TCoordinateForm::Degrees: return system.FirstStep == TFirstStep::Geographic;
    case TCoordinateForm::None: return false;
  }
  return false;
}

std::string FormWords(const TVertexForm& form) {
  switch (form.Form) {
    case TCoordinateForm::GaussKrueger: return "Gauss-Krüger";
    case TCoordinateForm::UtmWithZone:
      return "UTM zone " + std::to_string(form.Zone) + " with the zone in front";
    case TCoordinateForm::UtmWithoutZone: return "UTM without the zone number";
    case TCoordinateForm::SwissGrid: return "the Swiss grid";
    case TCoordinateForm::Degrees: return "degrees";
    case TCoordinateForm::None: return "no coordinate system";
  }
  return {};
}

std::string FoundSystemWords(const TVertexForm& form) {
  switch (form.Form) {
    case TCoordinateForm::UtmWithZone: return "UTM zone " + std::to_string(form.Zone);
    case TCoordinateForm::SwissGrid: return "Swiss grid";
    case TCoordinateForm::Degrees: return "WGS84 degrees";
    case TCoordinateForm::GaussKrueger:
    case TCoordinateForm::UtmWithoutZone:
    case TCoordinateForm::None: return {};
  }
  return {};
}

}  // namespace vectrail
