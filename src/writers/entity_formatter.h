// The text of an output file an entity at a time: its header, each entity's
// lines, its footer. Each entity's text depends only on the entity and on
// its place in the drawing, so entities may be formatted apart, on several
// threads (a formatter for each), and joined in the drawing's order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/drawing.h"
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
};

// The three entity counts that both writers return, by kind of entity.
struct TEntityCounts {
  std::int32_t Polylines = 0;
  std::int32_t LwPolylines = 0;
  std::int32_t Lines = 0;
};

// The entities of each kind; one of any other kind counts nowhere.
TEntityCounts CountEntities(const TPolylines& polylines);

// The whole file on one thread, the entities in order; sets the three counts
// to the entities written of each kind.
void WriteEntities(TTextWriter& output, const TPolylines& polylines,
                   TEntityFormatter& formatter, std::int32_t& polylineCount,
                   std::int32_t& lwPolylineCount, std::int32_t& lineCount);

}  // namespace vectrail
