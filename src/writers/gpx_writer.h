// The GPX 1.1 file: one track per entity of the drawing, one track point per
// vertex. Declared ISO-8859-1 but written in pure ASCII: every letter beyond
// it stands as a character reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "geodesy/coordinate.h"
#include "geodesy/transformation.h"
#include "writers/entity_formatter.h"
#include "writers/vertex_positions.h"

namespace vectrail {

// One track per entity, named by its number and layer. `inputPath` is the
// drawing's path; its file-name part names the file in the metadata.
class TGpxFormatter final : public TEntityFormatter {
 public:
  TGpxFormatter(const TTransformation& transform, std::string_view inputPath);

  void Header(TTextWriter& output) override;
  void Entity(TTextWriter& output, TEntityPlace place, const TPolylineView& polyline) override;
  void Footer(TTextWriter& output) override;

 private:
  void Element(TTextWriter& output, std::string_view name, std::string_view text);
  void Point(TTextWriter& output, const TCoordinate& transformed, std::size_t entity,
             std::size_t index);

  TVertexPositions positions_;
  std::string fileName_;
  std::string line_;  // reused for every line, so its capacity is kept
};

// Writes the whole file on one thread and sets the three counts to the
// entities written of each kind. Raises TIoError when a write fails and
// TVertexWithoutPosition at a vertex that the transformation cannot place.
void WriteGpx(TTextWriter& output, const TPolylines& polylines,
              std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
              std::int32_t& lineCount, std::string_view inputPath,
              const TTransformation& transform);

}  // namespace vectrail
