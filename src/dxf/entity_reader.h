// Extraction of the POLYLINE, LWPOLYLINE and LINE entities of a drawing's
// ENTITIES section into the drawing model.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Whoever takes the entities as the reader finishes them.
class TEntitySink {
 public:
  virtual ~TEntitySink() = default;
  // The next entity in the drawing's order, read whole.
  virtual void Take(TPolyline&& entity) = 0;
};

// Hands the line entities of the input's first ENTITIES section to `sink`,
// each once it is read whole, in one pass. With `invertVertices` each
// entity's vertices stand last first. An entity that the input ends in is
// not handed over.
TExtractResult ReadEntities(TTextReader& input, TEntitySink& sink,
                            bool invertVertices, TDxfHost& host);

// Replaces `polylines` with the entities that ReadEntities hands over.
TExtractResult ReadEntities(TTextReader& input, TPolylines& polylines,
                            bool invertVertices, TDxfHost& host);

// The drawing line where the coordinates of vertex `vertexIndex` of entity
// `entityIndex` begin (both counted from 0 in the order in which
// ReadEntities hands them over, with the same inversion), read afresh from
// `input`; 0 when the drawing holds no such vertex.
std::int32_t LocateVertexLine(TTextReader& input, bool invertVertices,
                              std::size_t entityIndex, std::size_t vertexIndex,
                              TDxfHost& host);

}  // namespace vectrail
