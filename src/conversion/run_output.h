// The output of one run: the transformation, the format's formatters and
// the parallel output, set up at once for a system given by
// name, or with `auto` at the first vertex the reader hands over, from
// that vertex's number pattern; the entities before it, which have none, wait till
// then. Every later vertex must have that pattern too: the transformation
// gives a vertex of another one no position. Local numbers set up nothing:
// the rest of the drawing is only looked through for a map system's vertex.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "conversion/conversion_job.h"
#include "conversion/parallel_output.h"
#include "core/drawing.h"
#include "core/file_system.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "geodesy/number_pattern.h"
#include "writers/entity_formatter.h"

namespace vectrail {

// `auto` refuses the drawing by its first vertex: its numbers decide no
// system, or one that the datum shift does not apply to. Local numbers
// (IsLocalPattern) are refused at the end of the drawing, or at the first
// vertex of a map system after them, which makes the drawing a mixed one.
struct TSystemNotFound {
  TVertex First;
  std::int32_t Line = 0;  // where its coordinates begin; 0: not known
  // Its pattern; for a drawing of local numbers, Degrees only where every
  // vertex fits degrees.
  TVertexPattern Pattern;
  // After local numbers, a vertex of a map system, and its line.
  std::optional<TVertex> Mapped;
  std::int32_t MappedLine = 0;
};

class TRunOutput : public TEntitySink {
 public:
  // With waypoints in GPX, the tracks wait in a side file next to
  // `outputFileName` until they follow the waypoints.
  // `stated`: under `auto`, the system the drawing states, which places it
  // from the start.
  TRunOutput(TTextWriter& output, const TConversionOptions& options,
             const std::string& inputFileName, const std::string& outputFileName,
             TFileSystem& fileSystem,
             const std::optional<TStatedSystem>& stated = std::nullopt);

  // Raises TSystemNotFound when `auto` cannot tell the system from the
  // entity's first vertex, or finds a map system's vertex after local ones.
  void Take(TPolyline&& entity) override;

  // A drawing without a vertex has nothing to place: the options' system
  // writes it, as it would be written by name. Raises TVertexWithoutPosition
  // with its reason, and TSystemNotFound for a drawing of local numbers.
  void Finish();

  const TEntityCounts& Counts() const noexcept { return parallel_->Counts(); }
  // `auto` only: the pattern found, and the line of its vertex.
  const TVertexPattern& FoundPattern() const noexcept { return found_; }
  std::int32_t FoundLine() const noexcept { return foundLine_; }

 private:
  void Decide(const TPolyline& first);
  // After local numbers: raises TSystemNotFound at the entity's first vertex
  // of a map system.
  void LookPastLocal(const TPolyline& entity);
  void Start(const TCoordinateSystem& system, std::optional<TNumberPattern> pattern,
             const std::optional<TLocalGrid>& localGrid = std::nullopt);

  TTextWriter& output_;
  const TConversionOptions& options_;
  const std::string& inputFileName_;
  const std::string& outputFileName_;
  TFileSystem& fileSystem_;
  TPolylines waiting_;  // the entities without a vertex before the first vertex
  TVertexPattern found_;
  std::int32_t foundLine_ = 0;
  std::optional<TSystemNotFound> local_;     // `auto`: the first vertex, of local numbers
  bool allDegrees_ = true;                   // and whether every vertex fits degrees
  std::optional<TParallelOutput> parallel_;  // owns all that its threads use
};

}  // namespace vectrail
