// The curve tolerance the user gives in metres on the ground, in the
// drawing's units: metres in the grid systems, degrees in the geographic
// ones, the system's own unit in those PROJ places.
#pragma once

#include <optional>

#include "conversion/conversion_job.h"
#include "dxf/read_options.h"

namespace vectrail {

// The longest a degree of latitude or longitude gets on WGS84: a degree of
// latitude at the poles, π/180 · a²/b = 111,694 m, rounded up. A tolerance
// divided by it holds in every direction and at every latitude.
inline constexpr double kLongestDegreeMetres = 111700.0;

class TGroundTolerance final : public TCurveTolerance {
 public:
  explicit TGroundTolerance(const TConversionOptions& options) : options_(options) {}
  double InDrawingUnits(const TVertex& near) const override;

  // Under `auto`, the system the drawing states, and its drawing units'
  // size on that system's grid (a GEODATA's unit scale; 1 for a .prj).
  void Place(const TCoordinateSystem& system, double unitScale) {
    stated_ = system;
    unitScale_ = unitScale;
  }

 private:
  const TConversionOptions& options_;
  std::optional<TCoordinateSystem> stated_;
  double unitScale_ = 1.0;
};

// The reader's options for the job's.
TReadOptions ReadOptionsFor(const TConversionOptions& options,
                            const TCurveTolerance& tolerance);

}  // namespace vectrail
