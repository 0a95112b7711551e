// The OSM XML 0.6 file: per entity of the drawing one node for each vertex,
// then the way through them; negative ids from one counter; UTF-8. With
// points a POINT is a node alone. OSM has no heights. With joined nodes,
// vertices written at the same position are one node (osm_joined_nodes.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "geodesy/coordinate.h"
#include "geodesy/transformation.h"
#include "writers/entity_formatter.h"

namespace vectrail {

// Per entity its nodes, then its way; with `nameTag` the way gets its
// layer as name tag. With `points` each POINT entity is its node without a
// way, the node tagged instead with `nameTag`. With `join` the text is
// staged for TOsmJoinedNodes, which gives the nodes their ids in order and
// puts the ways behind every node.
class TOsmFormatter final : public TEntityFormatter {
 public:
  explicit TOsmFormatter(bool nameTag, bool points = false, bool join = false);

  void Header(TTextWriter& output) override;
  void Footer(TTextWriter& output) override;
  void Begin(TTextWriter& output, TEntityPlace place, const TPolylineView& entity) override;
  void Vertices(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                std::size_t first, std::span<const TCoordinate> positions) override;
  bool HasReferences(const TPolylineView& entity) const override;
  void BeginReferences(TTextWriter& output, TEntityPlace place,
                       const TPolylineView& entity) override;
  void References(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                  std::size_t first, std::size_t count) override;
  void End(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
           const TCoordinate& start) override;
  std::unique_ptr<TOrderedStage> MakeOrderedStage() const override;
  // With `join` the ways go behind the nodes; no entity's text is deferred.
  bool Defers() const override { return join_; }

 private:
  bool IsLoneNode(const TPolylineView& entity) const;
  void Node(TTextWriter& output, std::int64_t id, const TCoordinate& wgs);
  void Reference(TTextWriter& output, std::int64_t id);
  void NameTag(TTextWriter& output, std::string_view layer);
  void Tag(TTextWriter& output, std::string_view key, std::string_view value);

  bool nameTag_;
  bool points_;
  bool join_;
  std::string line_;  // reused for every line, so its capacity is kept
};

// Writes the whole file on one thread and sets the three counts to the
// entities written of each kind. Raises
// TIoError when a write fails and TVertexWithoutPosition at a vertex that
// the transformation cannot place.
void WriteOsm(TTextWriter& output, const TPolylines& polylines, std::int32_t& polylineCount,
              std::int32_t& lwPolylineCount, std::int32_t& lineCount, bool nameTag,
              const TTransformation& transform, bool points = false, bool join = false);

}  // namespace vectrail
