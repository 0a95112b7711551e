// Extraction of the line work of a drawing's ENTITIES section into the
// drawing model: POLYLINE, LWPOLYLINE and LINE, and as the read options ask
// curves, POINTs and the contents of inserted blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/drawing.h"
#include "core/entity_kind.h"
#include "core/text_reader.h"
#include "dxf/dxf_host.h"
#include "dxf/read_options.h"

namespace vectrail {

enum class TExtractOutcome {
  Done,                 // the ENTITIES section was read to its ENDSEC
  NoEntitiesSection,    // EOF or end of input before an ENTITIES section
  SectionWithoutName,   // a SECTION not followed by a group with code 2
  EndedInsideEntities,  // the input ended inside the ENTITIES section
  LwPolylineError,      // an LWPOLYLINE vertex without its group 20
  NotAsciiDxf,          // a binary DXF or another file holding NUL bytes
  Stopped,              // the host declined to go on after a group-code error, or asked to stop
  SelfInsertingBlock,   // a block inserts itself, directly or through others
  TooManyBlockVertices,  // the inserted blocks' copies exceed kMaxExpandedVertices
};

// The copies of inserted blocks may hold this many vertices and entities in
// all; beyond, the drawing is taken for a hostile one.
inline constexpr std::int64_t kMaxExpandedVertices = std::int64_t{1} << 24;

struct TExtractResult {
  TExtractOutcome Outcome = TExtractOutcome::Done;
  std::int32_t LineNumber = 0;  // the last line read when the reading ended
  std::string BlockName;        // the block of SelfInsertingBlock, TooManyBlockVertices
  // The entities present in the ENTITIES section (and, with Blocks, in the
  // blocks it inserts) that were not converted under the options in force.
  TEntityCounts NotConverted;
  // Of the kinds without their position: the line of the first left out.
  TEntityLines NotConvertedLines;

  explicit operator bool() const noexcept { return Outcome == TExtractOutcome::Done; }
};

// Whoever takes the entities as the reader finishes them.
class TEntitySink {
 public:
  virtual ~TEntitySink() = default;
  // The next entity in the drawing's order, read whole.
  virtual void Take(TPolyline&& entity) = 0;
};

// Hands the line entities of the input's first ENTITIES section to `sink`,
// each once it is read whole, in one pass (the BLOCKS section before it is
// kept only with options.Blocks). An entity that the input ends in is not
// handed over. Coordinates in an entity's own coordinate system (OCS) are
// handed over in world coordinates; polygon and polyface meshes are not
// line work and are left out.
TExtractResult ReadEntities(TTextReader& input, TEntitySink& sink, const TReadOptions& options,
                            TDxfHost& host);
TExtractResult ReadEntities(TTextReader& input, TEntitySink& sink, bool invertVertices,
                            TDxfHost& host);

// Replaces `polylines` with the entities that ReadEntities hands over.
TExtractResult ReadEntities(TTextReader& input, TPolylines& polylines,
                            const TReadOptions& options, TDxfHost& host);
TExtractResult ReadEntities(TTextReader& input, TPolylines& polylines, bool invertVertices,
                            TDxfHost& host);

}  // namespace vectrail
