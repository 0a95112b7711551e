// Datum shift by an NTv2 grid (the National Transformation version 2 format
// of Natural Resources Canada: latitude and longitude shifts on a regular
// grid of nodes), through PROJ's operation hgridshift, so that the grid is
// read and interpolated (bilinearly between the four surrounding nodes) by
// PROJ itself and not by a second implementation of ours.
//
// Deviations from the 80-bit convention of the coordinate transformation:
// - PROJ computes in 64-bit floats: the point is rounded to them on the way
//   in, about 10⁻¹⁶ rad or a nanometre on the ground;
// - PROJ gives no position (infinite values) outside the grid's area; that
//   becomes NaN, as every other point without a position.
#include "geodesy/ntv2_grid_shift.h"

#include <cmath>
#include <limits>
#include <utility>

#include "geodesy/proj_handles.h"
#include "geodesy/proj_library.h"

namespace vectrail {

struct TNtv2GridShift::TProj {
  // Declared first, destroyed last: the operation lives in the context.
  TProjContext Context;
  TProjObject Operation;
};

TNtv2GridShift::TNtv2GridShift(const std::string& gridFile)
    : gridFile_(gridFile), proj_(std::make_unique<TProj>()) {
  if (ProjLibrary() == nullptr) throw TMissingGridFile(gridFile_, ProjLibraryName());
  proj_->Context = QuietProjContext();
  const std::string definition = "+proj=hgridshift +grids=" + gridFile_;
  if (proj_->Context)
    proj_->Operation.reset(ProjLibrary()->Create(proj_->Context.get(), definition.c_str()));
  if (!proj_->Operation) throw TMissingGridFile(gridFile_);
}

TNtv2GridShift::TNtv2GridShift(const TNtv2GridShift& other)
    : gridFile_(other.gridFile_), proj_(std::make_unique<TProj>()) {
  proj_->Context = QuietProjContext();
  if (proj_->Context)
    proj_->Operation.reset(
        ProjLibrary()->Clone(proj_->Context.get(), other.proj_->Operation.get()));
  if (!proj_->Operation) throw TMissingGridFile(gridFile_);
}

TNtv2GridShift::TNtv2GridShift(TNtv2GridShift&& other) noexcept = default;

TNtv2GridShift& TNtv2GridShift::operator=(TNtv2GridShift other) noexcept {
  std::swap(gridFile_, other.gridFile_);
  std::swap(proj_, other.proj_);
  return *this;
}

TNtv2GridShift::~TNtv2GridShift() = default;

TGeographic TNtv2GridShift::Apply(const TGeographic& point) {
  PJ_COORD in{};
  in.lp.lam = static_cast<double>(point.Longitude);
  in.lp.phi = static_cast<double>(point.Latitude);
  const PJ_COORD out = ProjLibrary()->Trans(proj_->Operation.get(), PJ_FWD, in);
  if (!std::isfinite(out.lp.lam) || !std::isfinite(out.lp.phi)) {
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    return {nan, nan};
  }
  return {out.lp.phi, out.lp.lam};
}

}  // namespace vectrail
