#include "conversion/ground_tolerance.h"

namespace vectrail {

double TGroundTolerance::InDrawingUnits(const TVertex& /*near*/) const {
  // `auto` finds grid systems only: numbers that fit degrees are local ones
  // to it, in metres, and a local drawing's curves cost no more than a
  // grid drawing's before the drawing is refused.
  const bool degrees =
      !options_.System.IsAuto() && options_.System.Named->FirstStep == TFirstStep::Geographic;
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
