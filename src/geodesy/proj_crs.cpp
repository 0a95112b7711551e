#include "geodesy/proj_crs.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

#include "geodesy/proj_handles.h"
#include "geodesy/system_area.h"

namespace vectrail {
namespace {

constexpr char kEpsgAuthority[] = "EPSG";
// PROJ's own scale of a match: 100 the same system, 70 the same in all but
// its name (an ESRI name for the EPSG one), below that a guess.
constexpr int kLeastConfidence = 70;
constexpr double kUnknownEdge = -1000.0;  // PROJ's value for an edge it has not

struct TIntListDeleter {
  void operator()(int* list) const { ProjLibrary()->IntListDestroy(list); }
};

std::string EpsgName(std::int32_t code) { return "EPSG:" + std::to_string(code); }

// The object's EPSG code; 0 for none.
std::int32_t EpsgCodeOf(const TProjLibrary& proj, const PJ* object) {
  const char* authority = proj.GetIdAuthName(object, 0);
  const char* code = proj.GetIdCode(object, 0);
  if (authority == nullptr || code == nullptr || std::string_view(authority) != kEpsgAuthority)
    return 0;
  const std::string_view digits(code);
  std::int32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

bool IsGeographic(PJ_TYPE type) {
  return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
}

// The size of the first axis' unit: metres, or radians for angles; 1 where
// PROJ tells none.
double UnitSizeOf(const TProjLibrary& proj, PJ_CONTEXT* context, const PJ* crs) {
  const TProjObject axes(proj.CrsGetCoordinateSystem(context, crs));
  double size = 0.0;
  if (!axes || !proj.CsGetAxisInfo(context, axes.get(), 0, nullptr, nullptr, nullptr, &size,
                                   nullptr, nullptr, nullptr))
    return 1.0;
  return size > 0.0 ? size : 1.0;
}

// The box that the area of use (in degrees) spans in the system's own
// numbers, east first, widened by a thousandth of its size on every side:
// PROJ finds it from points along the area's edges (21 on each), which may
// miss a curved edge's outermost point by a little. Empty where PROJ
// cannot tell it, or where it crosses the antimeridian in a geographic
// system's numbers.
TGridBounds BoundsOf(const TProjLibrary& proj, PJ_CONTEXT* context, const std::string& name,
                     double west, double south, double east, double north) {
  constexpr int kPointsPerEdge = 21;
  constexpr double kMarginShare = 1e-3;
  if (proj.TransBounds == nullptr) return {};
  const TProjObject raw(proj.CreateCrsToCrs(context, "EPSG:4326", name.c_str(), nullptr));
  if (!raw) return {};
  const TProjObject operation(proj.NormalizeForVisualization(context, raw.get()));
  if (!operation) return {};
  TGridBounds bounds;
  if (!proj.TransBounds(context, operation.get(), PJ_FWD, west, south, east, north,
                        &bounds.MinX, &bounds.MinY, &bounds.MaxX, &bounds.MaxY,
                        kPointsPerEdge) ||
      !(bounds.MinX < bounds.MaxX) || !(bounds.MinY < bounds.MaxY) ||
      !std::isfinite(bounds.MinX) || !std::isfinite(bounds.MaxX) ||
      !std::isfinite(bounds.MinY) || !std::isfinite(bounds.MaxY))
    return {};
  const double marginX = (bounds.MaxX - bounds.MinX) * kMarginShare;
  const double marginY = (bounds.MaxY - bounds.MinY) * kMarginShare;
  return {bounds.MinX - marginX, bounds.MinY - marginY, bounds.MaxX + marginX,
          bounds.MaxY + marginY};
}

// A coordinate system read from its definition (WKT, "EPSG:N", a PROJ
// string) with a context of its own; the object goes before its context.
struct TReadCrs {
  TProjContext Context;
  TProjObject Crs;
};

std::optional<TReadCrs> ReadCrs(std::string_view definition, const TProjLibrary* library) {
  TProjContext context = library != nullptr ? QuietProjContext() : nullptr;
  if (!context) return std::nullopt;
  const std::string text(definition);
  TProjObject crs(library->Create(context.get(), text.c_str()));
  if (!crs || !library->IsCrs(crs.get())) return std::nullopt;
  return TReadCrs{std::move(context), std::move(crs)};
}

}  // namespace

TProjSystemRead ReadProjSystem(std::int32_t code) {
  return ReadProjSystem(code, ProjLibrary());
}

TProjSystemRead ReadProjSystem(std::int32_t code, const TProjLibrary* library) {
  TCoordinateSystem system{.FirstStep = TFirstStep::Proj, .EpsgCode = code};
  const TProjContext context = library != nullptr ? QuietProjContext() : nullptr;
  if (!context) return {system, {}};
  const std::string name = EpsgName(code);
  const TProjObject crs(library->Create(context.get(), name.c_str()));
  if (!crs) return {std::nullopt, "unknown EPSG code \"" + name + "\": PROJ does not know it"};
  const PJ_TYPE type = library->GetType(crs.get());
  if (type != PJ_TYPE_PROJECTED_CRS && type != PJ_TYPE_GEOGRAPHIC_2D_CRS) {
    const char* title = library->GetName(crs.get());
    return {std::nullopt, name + (title != nullptr ? " (" + std::string(title) + ")" : "") +
                              " is neither a projected nor a geographic 2D coordinate system"};
  }
  double west = kUnknownEdge;
  double south = kUnknownEdge;
  double east = kUnknownEdge;
  double north = kUnknownEdge;
  if (library->GetAreaOfUse(context.get(), crs.get(), &west, &south, &east, &north, nullptr) &&
      west != kUnknownEdge && south != kUnknownEdge && east != kUnknownEdge &&
      north != kUnknownEdge) {
    system.Area = AreaBetween(west, south, east, north);
    system.Bounds = BoundsOf(*library, context.get(), name, west, south, east, north);
  }
  system.Angular = type == PJ_TYPE_GEOGRAPHIC_2D_CRS;
  system.UnitSize = UnitSizeOf(*library, context.get(), crs.get());
  return {system, {}};
}

std::optional<TIdentifiedCrs> IdentifyCrs(std::string_view definition) {
  return IdentifyCrs(definition, ProjLibrary());
}

std::optional<TIdentifiedCrs> IdentifyCrs(std::string_view definition,
                                          const TProjLibrary* library) {
  const std::optional<TReadCrs> read = ReadCrs(definition, library);
  if (!read) return std::nullopt;
  PJ_CONTEXT* const context = read->Context.get();
  PJ* const crs = read->Crs.get();
  TProjObject match;
  if (EpsgCodeOf(*library, crs) != 0) {
    match.reset(library->Clone(context, crs));
  } else {
    int* confidence = nullptr;
    const TProjList matches(
        library->Identify(context, crs, kEpsgAuthority, nullptr, &confidence));
    const std::unique_ptr<int, TIntListDeleter> confidences(confidence);
    // Best first.
    if (matches && confidences && library->ListGetCount(matches.get()) > 0 &&
        confidences.get()[0] >= kLeastConfidence)
      match.reset(library->ListGet(context, matches.get(), 0));
  }
  if (!match) return std::nullopt;
  const std::int32_t code = EpsgCodeOf(*library, match.get());
  if (code == 0) return std::nullopt;
  const char* name = library->GetName(match.get());
  return TIdentifiedCrs{.EpsgCode = code,
                        .Geographic = IsGeographic(library->GetType(match.get())),
                        .Name = name != nullptr ? name : ""};
}

std::optional<TCrsKindRead> ReadCrsKind(std::string_view definition) {
  return ReadCrsKind(definition, ProjLibrary());
}

std::optional<TCrsKindRead> ReadCrsKind(std::string_view definition,
                                        const TProjLibrary* library) {
  const std::optional<TReadCrs> found = ReadCrs(definition, library);
  if (!found) return std::nullopt;
  PJ* const crs = found->Crs.get();
  TCrsKindRead read;
  switch (library->GetType(crs)) {
    case PJ_TYPE_PROJECTED_CRS: read.Kind = TCrsKind::Projected; break;
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
    case PJ_TYPE_GEOGRAPHIC_3D_CRS: read.Kind = TCrsKind::Geographic; break;
    case PJ_TYPE_VERTICAL_CRS: read.Kind = TCrsKind::Vertical; break;
    case PJ_TYPE_COMPOUND_CRS: read.Kind = TCrsKind::Compound; break;
    case PJ_TYPE_GEOCENTRIC_CRS: read.Kind = TCrsKind::Geocentric; break;
    default: read.Kind = TCrsKind::Other; break;
  }
  const char* name = library->GetName(crs);
  read.Name = name != nullptr ? name : "";
  return read;
}

}  // namespace vectrail
