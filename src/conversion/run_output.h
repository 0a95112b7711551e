// The output of one run: the transformation, the formatters of both
// threads and the two-thread output, set up at once for a system given by
// name, or with `auto` at the first vertex the reader hands over, from
// that vertex's form; the entities before it, which have none, wait till
// then. Every later vertex must have that form too: the transformation
// gives a vertex of another one no position.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "conversion/conversion_job.h"
#include "conversion/parallel_output.h"
#include "core/drawing.h"
#include "core/file_system.h"
#include "core/side_file.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "geodesy/number_pattern.h"
#include "geodesy/transformation.h"
#include "writers/entity_formatter.h"

namespace vectrail {

// `auto` refuses the drawing at its first vertex: the status says why.
class TSystemNotFound {
 public:
  explicit TSystemNotFound(std::string status) : status_(std::move(status)) {}
  const std::string& Status() const noexcept { return status_; }

 private:
  std::string status_;
};

class TRunOutput : public TEntitySink {
 public:
  // `refuse` makes the status of a first vertex that decides nothing: its
  // entity's and vertex's index and the vertex.
  using TRefusal = std::function<std::string(std::size_t, std::size_t, const TVertex&)>;

  // With waypoints in GPX, the tracks wait in a side file next to
  // `outputFileName` until they follow the waypoints.
  TRunOutput(TTextWriter& output, const TConversionOptions& options,
             const std::string& inputFileName, const std::string& outputFileName,
             TFileSystem& fileSystem, TRefusal refuse);

  // Raises TSystemNotFound when `auto` cannot tell the system from the
  // entity's first vertex.
  void Take(TPolyline&& entity) override;

  // A drawing without a vertex has nothing to place: the options' system
  // writes it, as it would be written by name.
  void Finish();

  const TEntityCounts& Counts() const noexcept { return parallel_->Counts(); }
  const TVertex& FailedVertex() const noexcept { return parallel_->FailedVertex(); }
  // `auto` only: the form found, and where (entity and vertex index).
  const TVertexPattern& FoundPattern() const noexcept { return found_; }
  std::size_t FoundEntity() const noexcept { return foundEntity_; }

 private:
  void Decide(const TVertex& first);
  void Start(const TCoordinateSystem& system, std::optional<TNumberPattern> form);
  std::unique_ptr<TEntityFormatter> FormatterFor(const TTransformation& transform) const;

  TTextWriter& output_;
  const TConversionOptions& options_;
  const std::string& inputFileName_;
  const std::string& outputFileName_;
  TFileSystem& fileSystem_;
  TRefusal refuse_;
  TPolylines waiting_;  // the entities without a vertex before the first vertex
  TVertexPattern found_;
  std::size_t foundEntity_ = 0;
  std::optional<TTransformation> transform_;
  std::optional<TTransformation> helperTransform_;
  std::unique_ptr<TEntityFormatter> formatter_;
  std::unique_ptr<TEntityFormatter> helperFormatter_;
  std::optional<TSideFile> deferred_;
  std::optional<TParallelOutput> parallel_;  // last: stops its helper first
};

}  // namespace vectrail
