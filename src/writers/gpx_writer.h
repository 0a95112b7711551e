// The GPX 1.1 file: one track per entity of the drawing, one track point per
// vertex. Declared ISO-8859-1 but written in pure ASCII: every letter beyond
// it stands as a character reference.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "writers/transformation.h"

namespace vectrail {

// Writes the whole file and sets the three counts to the entities written of
// each kind. `inputPath` is the drawing's path; its file-name part names the
// file in the metadata. Raises TIoError when a write fails and
// TVertexWithoutPosition at a vertex that the transformation cannot place.
void WriteGpx(TTextWriter& output, const TPolylines& polylines,
              std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
              std::int32_t& lineCount, std::string_view inputPath,
              const TTransformation& transform = TTransformation());

}  // namespace vectrail
