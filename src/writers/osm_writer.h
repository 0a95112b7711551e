// The OSM XML 0.6 file: per entity of the drawing one node for each vertex,
// then the way through them; negative ids from one counter; UTF-8. With
// points a POINT is a node alone. OSM has no heights.
#pragma once

#include <cstdint>
#include <string>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "geodesy/coordinate.h"
#include "geodesy/transformation.h"
#include "writers/entity_formatter.h"
#include "writers/vertex_positions.h"

namespace vectrail {

// Per entity its nodes, then its way; with `nameTag` the way gets its
// layer as name tag. With `points` each POINT entity is its node without a
// way, the node tagged instead with `nameTag`.
class TOsmFormatter final : public TEntityFormatter {
 public:
  TOsmFormatter(const TTransformation& transform, bool nameTag, bool points = false);

  void Header(TTextWriter& output) override;
  void Entity(TTextWriter& output, TEntityPlace place, const TPolylineView& polyline) override;
  void Footer(TTextWriter& output) override;

 private:
  void Node(TTextWriter& output, std::int64_t id, const TCoordinate& transformed,
            std::size_t entity, std::size_t index);
  void Reference(TTextWriter& output, std::int64_t id);
  void NameTag(TTextWriter& output, std::string_view layer);
  void PointNodes(TTextWriter& output, std::int64_t firstNode, TEntityPlace place,
                  const TPolylineView& point);

  TVertexPositions positions_;
  bool nameTag_;
  bool points_;
  std::string line_;  // reused for every line, so its capacity is kept
};

// Writes the whole file on one thread and sets the three counts to the
// entities written of each kind. Raises
// TIoError when a write fails and TVertexWithoutPosition at a vertex that
// the transformation cannot place.
void WriteOsm(TTextWriter& output, const TPolylines& polylines, std::int32_t& polylineCount,
              std::int32_t& lwPolylineCount, std::int32_t& lineCount, bool nameTag,
              const TTransformation& transform, bool points = false);

}  // namespace vectrail
