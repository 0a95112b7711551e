// Any system PROJ knows, carried to WGS84 by the operation PROJ itself
// chooses (proj_create_crs_to_crs from EPSG:N to EPSG:4326, as cs2cs does:
// among the candidate operations, per point the best whose area holds it,
// a datum-shift grid where it is installed), the axes set east first by
// proj_normalize_for_visualization. PROJ computes in 64-bit floats; its
// position is taken as it is, as the program's own systems are not.
#include "geodesy/proj_crs_transform.h"

#include <cmath>
#include <limits>
#include <utility>

#include "geodesy/proj_handles.h"

namespace vectrail {

struct TProjCrsTransform::TProj {
  // Declared first, destroyed last: the operation lives in the context.
  TProjContext Context;
  TProjObject Operation;
};

TProjCrsTransform::TProjCrsTransform(std::int32_t epsgCode)
    : TProjCrsTransform(epsgCode, ProjLibrary()) {}

TProjCrsTransform::TProjCrsTransform(std::int32_t epsgCode, const TProjLibrary* library)
    : epsgCode_(epsgCode), proj_(std::make_unique<TProj>()) {
  if (library == nullptr) throw TMissingProj(epsgCode_, ProjLibraryName());
  proj_->Context = QuietProjContext();
  if (!proj_->Context) throw TMissingProj(epsgCode_, {});
  const std::string source = "EPSG:" + std::to_string(epsgCode_);
  const TProjObject operation(
      library->CreateCrsToCrs(proj_->Context.get(), source.c_str(), "EPSG:4326", nullptr));
  if (operation)
    proj_->Operation.reset(
        library->NormalizeForVisualization(proj_->Context.get(), operation.get()));
  if (!proj_->Operation) throw TMissingProj(epsgCode_, {});
}

// Cloned: choosing the operation again would ask PROJ's database, some
// forty milliseconds; a clone keeps every candidate in a millisecond.
TProjCrsTransform::TProjCrsTransform(const TProjCrsTransform& other)
    : epsgCode_(other.epsgCode_), proj_(std::make_unique<TProj>()) {
  proj_->Context = QuietProjContext();
  if (proj_->Context)
    proj_->Operation.reset(
        ProjLibrary()->Clone(proj_->Context.get(), other.proj_->Operation.get()));
  if (!proj_->Operation) throw TMissingProj(epsgCode_, {});
}

TProjCrsTransform::TProjCrsTransform(TProjCrsTransform&& other) noexcept = default;

TProjCrsTransform& TProjCrsTransform::operator=(TProjCrsTransform other) noexcept {
  std::swap(epsgCode_, other.epsgCode_);
  std::swap(proj_, other.proj_);
  return *this;
}

TProjCrsTransform::~TProjCrsTransform() = default;

TCoordinate TProjCrsTransform::Apply(const TCoordinate& point) {
  PJ_COORD in{};
  in.xyzt.x = static_cast<double>(point.X);
  in.xyzt.y = static_cast<double>(point.Y);
  in.xyzt.t = HUGE_VAL;  // no epoch, as cs2cs gives none
  const PJ_COORD out = ProjLibrary()->Trans(proj_->Operation.get(), PJ_FWD, in);
  if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y)) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    return {nan, nan};
  }
  return {out.xy.x, out.xy.y};
}

}  // namespace vectrail
