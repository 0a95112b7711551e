// The text of an output file an entity at a time: its header, each entity's
// lines, its footer. Each entity's text depends only on the entity and on
// its place in the drawing, so entities may be formatted apart, on several
// threads (a formatter for each), and joined in the drawing's order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/drawing.h"
#include "core/entity_kind.h"
#include "core/text_writer.h"

namespace vectrail {

// Where an entity stands in the drawing, counted from 0.
struct TEntityPlace {
  std::size_t Index = 0;           // entities before it
  std::size_t VerticesBefore = 0;  // vertices of the entities before it
};

class TEntityFormatter {
 public:
  virtual ~TEntityFormatter() = default;

  virtual void Header(TTextWriter& output) = 0;
  // Raises TVertexWithoutPosition at a vertex that the transformation
  // cannot place, and TIoError when a write fails.
  virtual void Entity(TTextWriter& output, TEntityPlace place, const TPolylineView& entity) = 0;
  virtual void Footer(TTextWriter& output) = 0;

  // Whether any entity's text goes behind the others' (see Deferred).
  virtual bool Defers() const { return false; }
  // Whether `entity`'s text belongs behind the text of every entity whose
  // text is not deferred, still in the drawing's order among its own: the
  // GPX file holds its waypoints before its tracks. Asked only when Defers.
  virtual bool Deferred(const TPolylineView& /*entity*/) const { return false; }
};

// The entities of each kind.
TEntityCounts CountEntities(const TPolylines& polylines);

// The whole file on one thread, the entities in order, deferred text kept in
// memory until the end; sets the three counts to the entities written of
// each kind.
void WriteEntities(TTextWriter& output, const TPolylines& polylines,
                   TEntityFormatter& formatter, std::int32_t& polylineCount,
                   std::int32_t& lwPolylineCount, std::int32_t& lineCount);

}  // namespace vectrail
