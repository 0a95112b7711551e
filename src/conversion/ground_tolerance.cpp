#include "conversion/ground_tolerance.h"

#include <numbers>

#include "geodesy/number_pattern.h"

namespace vectrail {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

double TGroundTolerance::InDrawingUnits(const TVertex& near) const {
  const double metres = options_.ToleranceMetres;
  // With `auto` the curve's own numbers tell degrees from metres: every
  // vertex has the number pattern of the first, or the run fails.
  if (options_.System.IsAuto())
    return PatternOf(near.X, near.Y).Pattern == TNumberPattern::Degrees
               ? metres / kLongestDegreeMetres
               : metres;
  const TCoordinateSystem& system = *options_.System.Named;
  switch (system.FirstStep) {
    case TFirstStep::Geographic: return metres / kLongestDegreeMetres;
    case TFirstStep::Proj:
      // PROJ's unit: metres, a foot, or for angles radians, from a degree's.
      return system.Angular
                 ? metres / kLongestDegreeMetres * (kRadiansPerDegree / system.UnitSize)
                 : metres / system.UnitSize;
    default: return metres;
  }
}

TReadOptions ReadOptionsFor(const TConversionOptions& options,
                            const TCurveTolerance& tolerance) {
  return {.InvertVertices = options.InvertVertices,
          .Curves = options.Curves,
          .Blocks = options.Blocks,
          .Points = options.Points,
          .Tolerance = &tolerance};
}

}  // namespace vectrail
