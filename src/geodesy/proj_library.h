// PROJ's functions that the grid shift and the systems placed by PROJ call,
// from the library opened when one of them is first needed. Most runs need
// none, and loading PROJ with the libraries it depends on (SQLite, libcurl,
// libtiff, GnuTLS and theirs) at start took some twenty milliseconds of
// every run.
#pragma once

#include <proj.h>

#include <string>

namespace vectrail {

struct TProjLibrary {
  decltype(&proj_context_create) ContextCreate;
  decltype(&proj_context_destroy) ContextDestroy;
  decltype(&proj_log_level) LogLevel;
  decltype(&proj_create) Create;
  decltype(&proj_clone) Clone;
  decltype(&proj_destroy) Destroy;
  decltype(&proj_trans) Trans;
  // Systems by their EPSG code, and coordinate system definitions.
  decltype(&proj_create_crs_to_crs) CreateCrsToCrs;
  decltype(&proj_normalize_for_visualization) NormalizeForVisualization;
  decltype(&proj_is_crs) IsCrs;
  decltype(&proj_get_type) GetType;
  decltype(&proj_get_name) GetName;
  decltype(&proj_get_area_of_use) GetAreaOfUse;
  decltype(&proj_get_id_auth_name) GetIdAuthName;
  decltype(&proj_get_id_code) GetIdCode;
  decltype(&proj_crs_get_coordinate_system) CrsGetCoordinateSystem;
  decltype(&proj_cs_get_axis_info) CsGetAxisInfo;
  decltype(&proj_identify) Identify;
  decltype(&proj_list_get_count) ListGetCount;
  decltype(&proj_list_get) ListGet;
  decltype(&proj_list_destroy) ListDestroy;
  decltype(&proj_int_list_destroy) IntListDestroy;
  // A system's definition, for the .prj files written beside a drawing.
  decltype(&proj_as_wkt) AsWkt;
  // The box a system's area of use spans in its own numbers; PROJ 8.2 and
  // later only, null before.
  decltype(&proj_trans_bounds) TransBounds;
};

// Opened on the first call, once, from any thread; null when the library
// or one of its functions cannot be found.
const TProjLibrary* ProjLibrary();

// The library's file name as the user looks for it: "libproj.so.25";
// on Windows, where several names are tried, "proj_9_*.dll".
std::string ProjLibraryName();

}  // namespace vectrail
