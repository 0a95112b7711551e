// The OSM XML 0.6 file: per entity of the drawing one node for each vertex,
// then the way through them; negative ids from one counter; UTF-8.
#pragma once

#include <cstdint>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "writers/transformation.h"

namespace vectrail {

// Writes the whole file and sets the three counts to the entities written of
// each kind. With `nameTag` every way gets its layer as name tag. Raises
// TIoError when a write fails and TVertexWithoutPosition at a vertex that
// the transformation cannot place.
void WriteOsm(TTextWriter& output, const TPolylines& polylines,
              std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
              std::int32_t& lineCount, bool nameTag,
              const TTransformation& transform = TTransformation());

}  // namespace vectrail
