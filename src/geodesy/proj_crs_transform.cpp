// Any system PROJ knows, carried to WGS84 by the operation PROJ itself
// chooses (proj_create_crs_to_crs from EPSG:N to EPSG:4326, as cs2cs does:
// among the candidate operations, per point the best whose area holds it,
// a datum-shift grid where it is installed), the axes set east first by
// proj_normalize_for_visualization. PROJ computes in 64-bit floats, and its
// positions are taken as they are (the program's own systems compute in
// 80 bits).
#include "geodesy/proj_crs_transform.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "geodesy/proj_handles.h"

namespace vectrail {

struct TProjCrsTransform::TProj {
  // Declared first, destroyed last: the operation lives in the context.
  TProjContext Context;
  TProjObject Operation;
};

namespace {

// PROJ's choice of operation for a code, made once while the program runs
// and cloned for every transformation after: choosing asks PROJ's database
// (40 to 170 milliseconds for EPSG:27700), a clone keeps every candidate in
// one or two, and a run makes several (the check before the drawing is
// opened, the run's own, one per formatting thread, each drawing of a
// batch). The originals live in a context of their own, used under the lock
// only, until the program ends.
class TChosenOperations {
 public:
  // The operation for `code` in `context`; null when PROJ finds none.
  TProjObject CloneInto(PJ_CONTEXT* context, std::int32_t code, const TProjLibrary& library) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!context_) context_ = QuietProjContext();
    if (!context_) return nullptr;
    auto chosen = chosen_.find(code);
    if (chosen == chosen_.end()) chosen = chosen_.emplace(code, Choose(code, library)).first;
    if (!chosen->second) return nullptr;
    return TProjObject(library.Clone(context, chosen->second.get()));
  }

 private:
  TProjObject Choose(std::int32_t code, const TProjLibrary& library) {
    const std::string source = "EPSG:" + std::to_string(code);
    const TProjObject operation(
        library.CreateCrsToCrs(context_.get(), source.c_str(), "EPSG:4326", nullptr));
    if (!operation) return nullptr;
    return TProjObject(library.NormalizeForVisualization(context_.get(), operation.get()));
  }

  std::mutex mutex_;
  TProjContext context_;
  std::map<std::int32_t, TProjObject> chosen_;
};

TChosenOperations& ChosenOperations() {
  // Never destroyed: PROJ's own statics may be gone when the program's are.
  static TChosenOperations* const operations = new TChosenOperations;
  return *operations;
}

}  // namespace

TProjCrsTransform::TProjCrsTransform(std::int32_t epsgCode)
    : TProjCrsTransform(epsgCode, ProjLibrary()) {}

TProjCrsTransform::TProjCrsTransform(std::int32_t epsgCode, const TProjLibrary* library)
    : epsgCode_(epsgCode), proj_(std::make_unique<TProj>()) {
  if (library == nullptr) throw TMissingProj(epsgCode_, ProjLibraryName());
  proj_->Context = QuietProjContext();
  if (proj_->Context)
    proj_->Operation = ChosenOperations().CloneInto(proj_->Context.get(), epsgCode_, *library);
  if (!proj_->Operation) throw TMissingProj(epsgCode_, {});
}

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
  in.xyzt.t = HUGE_VAL;  // PROJ's mark for no epoch given: a drawing has none
  const PJ_COORD out = ProjLibrary()->Trans(proj_->Operation.get(), PJ_FWD, in);
  if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y)) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    return {nan, nan};
  }
  return {out.xy.x, out.xy.y};
}

}  // namespace vectrail
