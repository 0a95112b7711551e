#include "conversion/run_output.h"

#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

TRunOutput::TRunOutput(TTextWriter& output, const TConversionOptions& options,
                       const std::string& inputFileName, const std::string& outputFileName,
                       TFileSystem& fileSystem)
    : output_(output),
      options_(options),
      inputFileName_(inputFileName),
      outputFileName_(outputFileName),
      fileSystem_(fileSystem) {
  if (options.System.Named) Start(*options.System.Named, std::nullopt);
}

void TRunOutput::Take(TPolyline&& entity) {
  if (!parallel_) {
    if (entity.Vertices.empty()) {
      waiting_.push_back(std::move(entity));
      return;
    }
    Decide(entity);
  }
  parallel_->Take(std::move(entity));
}

void TRunOutput::Finish() {
  if (!parallel_) Start(options_.System.NamedOrDefault(), std::nullopt);
  try {
    parallel_->Finish();
  } catch (TVertexWithoutPosition& vertex) {
    // The main thread's own copy: the helper thread works on another.
    vertex.Explain(transform_->WhyNoPosition({vertex.Numbers().X, vertex.Numbers().Y}));
    throw;
  }
}

void TRunOutput::Decide(const TPolyline& entity) {
  const TVertex& first = entity.Vertices.front();
  found_ = PatternOf(first.X, first.Y);
  foundLine_ = entity.Lines.empty() ? 0 : entity.Lines.front();
  const std::optional<TCoordinateSystem> system = options_.System.Found(found_);
  if (!system) throw TSystemNotFound{first, foundLine_, found_};
  // UTM points with their zones in front are one form, each in its zone.
  Start(*system, found_.Pattern);
}

void TRunOutput::Start(const TCoordinateSystem& system, std::optional<TNumberPattern> pattern) {
  transform_.emplace(system, pattern);
  formatter_ = FormatterFor(*transform_);
  // A copy for the helper thread, taken before that thread exists.
  helperTransform_.emplace(*transform_);
  helperFormatter_ = FormatterFor(*helperTransform_);
  if (formatter_->Defers()) deferred_.emplace(outputFileName_, fileSystem_);
  parallel_.emplace(output_, *formatter_, *helperFormatter_, deferred_ ? &*deferred_ : nullptr);
  for (TPolyline& entity : waiting_) parallel_->Take(std::move(entity));
  waiting_.clear();
}

std::unique_ptr<TEntityFormatter> TRunOutput::FormatterFor(
    const TTransformation& transform) const {
  if (options_.Format == TOutputFormat::Gpx)
    return std::make_unique<TGpxFormatter>(transform, inputFileName_,
                                           TGpxOptions{options_.Points, options_.Heights});
  return std::make_unique<TOsmFormatter>(transform, options_.NameTag, options_.Points);
}

}  // namespace vectrail
