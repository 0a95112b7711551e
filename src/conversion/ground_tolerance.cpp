#include "conversion/ground_tolerance.h"

#include "geodesy/coordinate_form.h"

namespace vectrail {

double TGroundTolerance::InDrawingUnits(const TVertex& near) const {
  // With `auto` the curve's own numbers tell degrees from metres: every
  // vertex has the form of the first, or the run fails.
  const bool degrees = options_.SystemFromDrawing
                           ? FormOf(near.X, near.Y).Form == TCoordinateForm::Degrees
                           : options_.System.FirstStep == TFirstStep::Geographic;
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
