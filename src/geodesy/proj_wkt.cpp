/*
 * Turns an EPSG number into ESRI WKT through a PROJ context and object made for the one call; each
 * step that yields nothing ends it with an empty result.
 */
#include "geodesy/proj_wkt.h"

#include "geodesy/proj_handles.h"

namespace vectrail {

std::optional<std::string> EsriWktOfEpsg(std::int32_t code) {
  return EsriWktOfEpsg(code, ProjLibrary());
}

std::optional<std::string> EsriWktOfEpsg(std::int32_t code, const TProjLibrary* library) {
  if (library == nullptr) return std::nullopt;
  const TProjContext context = QuietProjContext();
  if (!context) return std::nullopt;
  const std::string name = "EPSG:" + std::to_string(code);
  const TProjObject crs(library->Create(context.get(), name.c_str()));
  if (!crs || !library->IsCrs(crs.get())) return std::nullopt;
  // The text belongs to PROJ, so it is copied before the object goes.
  const char* wkt = library->AsWkt(context.get(), crs.get(), PJ_WKT1_ESRI, nullptr);
  if (wkt == nullptr) return std::nullopt;
  return std::string(wkt);
}

}  // namespace vectrail
