// Extraction of the POLYLINE, LWPOLYLINE and LINE entities of a drawing's
// ENTITIES section into the drawing model.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/drawing.h"
#include "core/text_reader.h"
#include "dxf/dxf_host.h"

namespace vectrail {

enum class TExtractOutcome {
  Done,                 // the ENTITIES section was read to its ENDSEC
  NoEntitiesSection,    // EOF or end of input before an ENTITIES section
  SectionWithoutName,   // a SECTION not followed by a group with code 2
  EndedInsideEntities,  // the input ended inside the ENTITIES section
  LwPolylineError,      // an LWPOLYLINE vertex without its group 20
  NotAsciiDxf,          // a binary DXF or another file holding NUL bytes
  Stopped,              // the host declined to go on after a group-code error
};

struct TExtractResult {
  TExtractOutcome Outcome = TExtractOutcome::Done;
  std::int32_t LineNumber = 0;  // the last line read when the reading ended

  explicit operator bool() const noexcept {
    return Outcome == TExtractOutcome::Done;
  }
};

// Replaces `polylines` with the line entities of the input's first ENTITIES
// section whose layer occurs in `layerFilter` (every entity when it is
// empty). With `invertVertices` each entity's vertices stand last first.
TExtractResult ReadEntities(TTextReader& input, std::string_view layerFilter,
                            TPolylines& polylines, bool invertVertices,
                            TDxfHost& host);

// The drawing line where the coordinates of vertex `vertexIndex` of entity
// `entityIndex` begin (both counted from 0 in the list that ReadEntities
// builds with the same filter and inversion), read afresh from `input`; 0
// when the drawing holds no such vertex.
std::int32_t LocateVertexLine(TTextReader& input, std::string_view layerFilter,
                              bool invertVertices, std::size_t entityIndex,
                              std::size_t vertexIndex, TDxfHost& host);

// Reverses the order of the entries of `list` in place.
template <typename T>
void ReverseList(std::vector<T>& list) {
  std::reverse(list.begin(), list.end());
}

}  // namespace vectrail
