#include "conversion/ground_tolerance.h"

#include <numbers>

namespace vectrail {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

double TGroundTolerance::InDrawingUnits(const TVertex& /*near*/) const {
  const double metres = options_.ToleranceMetres;
  const TCoordinateSystem* system = stated_                 ? &*stated_
                                    : options_.System.Named ? &*options_.System.Named
                                                            : nullptr;
  // `auto` finds grid systems only: numbers that fit degrees are local ones
  // to it, in metres, and a local drawing's curves cost no more than a
  // grid drawing's before the drawing is refused.
  if (system == nullptr) return metres;
  switch (system->FirstStep) {
    case TFirstStep::Geographic: return metres / kLongestDegreeMetres / unitScale_;
    case TFirstStep::Proj:
      // PROJ's unit: metres, a foot, or for angles radians, from a degree's.
      return (system->Angular
                  ? metres / kLongestDegreeMetres * (kRadiansPerDegree / system->UnitSize)
                  : metres / system->UnitSize) /
             unitScale_;
    default: return metres / unitScale_;
  }
}

TReadOptions ReadOptionsFor(const TConversionOptions& options,
                            const TCurveTolerance& tolerance) {
  return {.InvertVertices = options.InvertVertices,
          .Curves = options.Curves,
          .Blocks = options.Blocks,
          .Points = options.Points,
          .Texts = options.Texts,
          .Tolerance = &tolerance};
}

}  // namespace vectrail
