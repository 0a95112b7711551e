/*
 * Takes a block of vertices through the transformation, checks each result, and adds to the error
 * of a failed check where and why it failed.
 */
#include "writers/placing.h"

#include "writers/coordinate_format.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

// The span returned views results_, so the next call overwrites it.
std::span<const TCoordinate> TPlacing::Place(const TPolylineView& entity,
                                             std::size_t entityIndex, std::size_t first,
                                             std::size_t count) {
  const std::span<const TVertex> vertices = entity.Vertices;
  for (std::size_t i = 0; i < count; ++i)
    points_[i] = {vertices[first + i].X, vertices[first + i].Y};
  transform_.TransformForDecimals(points_.data(), results_.data(), count, kCoordinateDecimals);
  for (std::size_t i = 0; i < count; ++i) {
    try {
      results_[i] = RequirePosition(results_[i], entityIndex, first + i);
    } catch (TVertexWithoutPosition& vertex) {
      // Told where it fails: the vertex as drawn, its line, and the reason
      // the transformation gives for it.
      const std::size_t at = first + i;
      // Lines may be shorter than the vertices; the line is then given as 0.
      vertex.Locate(vertices[at], at < entity.Lines.size() ? entity.Lines[at] : 0);
      vertex.Explain(transform_.WhyNoPosition(points_[i]));
      // Caught by reference and rethrown as the same object, so the details just added go with it.
      throw;
    }
  }
  return {results_.data(), count};
}

}  // namespace vectrail
