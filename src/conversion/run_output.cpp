#include "conversion/run_output.h"

#include <memory>

#include "conversion/output_formats.h"
#include "conversion/system_from_drawing.h"
#include "core/side_file.h"
#include "geodesy/transformation.h"

namespace vectrail {

TRunOutput::TRunOutput(TTextWriter& output, const TConversionOptions& options,
                       const std::string& inputFileName, const std::string& outputFileName,
                       TFileSystem& fileSystem, TRefusal refuse)
    : output_(output),
      options_(options),
      inputFileName_(inputFileName),
      outputFileName_(outputFileName),
      fileSystem_(fileSystem),
      refuse_(std::move(refuse)) {
  if (!options.SystemFromDrawing) Start(options.System, std::nullopt);
}

void TRunOutput::Take(TPolyline&& entity) {
  if (!parallel_) {
    if (entity.Vertices.empty()) {
      waiting_.push_back(std::move(entity));
      return;
    }
    Decide(entity.Vertices.front());
  }
  parallel_->Take(std::move(entity));
}

void TRunOutput::Finish() {
  if (!parallel_) Start(options_.System, std::nullopt);
  parallel_->Finish();
}

void TRunOutput::Decide(const TVertex& first) {
  found_ = FormOf(first.X, first.Y);
  foundEntity_ = waiting_.size();
  const std::optional<TCoordinateSystem> system =
      SystemOfForm(found_, options_.System.DatumShift);
  if (!system) throw TSystemNotFound(refuse_(foundEntity_, 0, first));
  // UTM points with their zones in front are one form, each in its zone.
  Start(*system, found_.Form);
}

void TRunOutput::Start(const TCoordinateSystem& system, std::optional<TCoordinateForm> form) {
  const TTransformation transform(system, form);
  const TOutputFormatRow& row = OutputFormatRow(options_.Format);
  const auto makeFormatter = [this, &row] {
    return row.MakeFormatter(options_, inputFileName_);
  };
  std::unique_ptr<TSideFile> deferred;
  if (makeFormatter()->Defers())
    deferred = std::make_unique<TSideFile>(outputFileName_, fileSystem_);
  parallel_.emplace(output_, transform, makeFormatter, std::move(deferred));
  for (TPolyline& entity : waiting_) parallel_->Take(std::move(entity));
  waiting_.clear();
}

}  // namespace vectrail
