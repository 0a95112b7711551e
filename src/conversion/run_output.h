// The output of one run: the transformation, the format's formatters and
// the parallel output, set up at once for a system given by
// name, or with `auto` at the first vertex the reader hands over, from
// that vertex's number pattern; the entities before it, which have none, wait till
// then. Every later vertex must have that pattern too: the transformation
// gives a vertex of another one no position.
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

// `auto` refuses the drawing at its first vertex: its numbers decide no
// system, or one that the datum shift does not apply to.
struct TSystemNotFound {
  TVertex First;
  std::int32_t Line = 0;  // where its coordinates begin; 0: not known
  TVertexPattern Pattern;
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
  // entity's first vertex.
  void Take(TPolyline&& entity) override;

  // A drawing without a vertex has nothing to place: the options' system
  // writes it, as it would be written by name. Raises TVertexWithoutPosition
  // with its reason.
  void Finish();

  const TEntityCounts& Counts() const noexcept { return parallel_->Counts(); }
  // `auto` only: the pattern found, and the line of its vertex.
  const TVertexPattern& FoundPattern() const noexcept { return found_; }
  std::int32_t FoundLine() const noexcept { return foundLine_; }

 private:
  void Decide(const TPolyline& first);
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
  std::optional<TParallelOutput> parallel_;  // owns all that its threads use
};

}  // namespace vectrail
