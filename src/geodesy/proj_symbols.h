// PROJ's functions bound by name, whichever way the platform finds a
// symbol in a loaded library.
#pragma once

#include <optional>
#include <type_traits>

#include "geodesy/proj_library.h"

namespace vectrail {

// `lookup(name)` gives the symbol's address or null. Nothing when one of
// the functions is missing.
template <typename Lookup>
std::optional<TProjLibrary> BindProjSymbols(Lookup lookup) {
  // Value-initialised, so every pointer starts null.
  TProjLibrary proj{};
  // Taking the member by reference lets one lambda fill fields of differing function types: the
  // cast's target is deduced from the field itself, and the result says whether the symbol was
  // found.
  auto find = [&lookup](const char* name, auto& function) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(lookup(name));
    return function != nullptr;
  };
  // The chain stops at the first missing name and leaves the later fields null; that half-filled
  // table never reaches a caller, since the test below drops it. A function added to the table
  // needs its line here too, or its pointer stays null.
  const bool found =
      find("proj_context_create", proj.ContextCreate) &&
      find("proj_context_destroy", proj.ContextDestroy) &&
      find("proj_log_level", proj.LogLevel) && find("proj_create", proj.Create) &&
      find("proj_clone", proj.Clone) && find("proj_destroy", proj.Destroy) &&
      find("proj_trans", proj.Trans) && find("proj_create_crs_to_crs", proj.CreateCrsToCrs) &&
      find("proj_normalize_for_visualization", proj.NormalizeForVisualization) &&
      find("proj_is_crs", proj.IsCrs) && find("proj_get_type", proj.GetType) &&
      find("proj_get_name", proj.GetName) && find("proj_get_area_of_use", proj.GetAreaOfUse) &&
      find("proj_get_id_auth_name", proj.GetIdAuthName) &&
      find("proj_get_id_code", proj.GetIdCode) &&
      find("proj_crs_get_coordinate_system", proj.CrsGetCoordinateSystem) &&
      find("proj_cs_get_axis_info", proj.CsGetAxisInfo) &&
      find("proj_identify", proj.Identify) && find("proj_list_get_count", proj.ListGetCount) &&
      find("proj_list_get", proj.ListGet) && find("proj_list_destroy", proj.ListDestroy) &&
      find("proj_int_list_destroy", proj.IntListDestroy) && find("proj_as_wkt", proj.AsWkt);
  if (!found) return std::nullopt;
  // Outside the chain and with its result ignored, because an older PROJ lacks this function;
  // callers must test the pointer for null before use.
  find("proj_trans_bounds", proj.TransBounds);
  return proj;
}

}  // namespace vectrail
