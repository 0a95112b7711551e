#include "conversion/ground_tolerance.h"

#include "geodesy/number_pattern.h"

namespace vectrail {

double TGroundTolerance::InDrawingUnits(const TVertex& near) const {
  // With `auto` the curve's own numbers tell degrees from metres: every
  // vertex has the number pattern of the first, or the run fails.
  const bool degrees = options_.System.IsAuto()
                           ? PatternOf(near.X, near.Y).Pattern == TNumberPattern::Degrees
                           : options_.System.Named->FirstStep == TFirstStep::Geographic;
  return degrees ? options_.ToleranceMetres / kLongestDegreeMetres : options_.ToleranceMetres;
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
