/*
 * Chooses the coordinate system once per run and then passes the drawing's entities on to the
 * threaded output. The constructor does so at once when the system is stated or named; otherwise
 * the first entity with a vertex decides in Take. From then on a run is in one of two states:
 * parallel_ is set and takes every entity, or local_ is set and entities are only looked through.
 * Both states end in Finish, which must be called last, as it either writes the rest or throws
 * what local_ has gathered.
 */
#include "conversion/run_output.h"

#include <memory>

#include "conversion/output_formats.h"
#include "conversion/system_from_drawing.h"
#include "core/side_file.h"
#include "geodesy/transformation.h"

namespace vectrail {

// With neither a statement nor a named system, parallel_ stays empty, and that emptiness is what
// Take and Finish go by.
TRunOutput::TRunOutput(TTextWriter& output, const TConversionOptions& options,
                       const std::string& inputFileName, const std::string& outputFileName,
                       TFileSystem& fileSystem, const std::optional<TStatedSystem>& stated)
    : output_(output),
      options_(options),
      inputFileName_(inputFileName),
      outputFileName_(outputFileName),
      fileSystem_(fileSystem) {
  // A statement with a system chosen by hand is one of control points.
  if (stated)
    Start(stated->System, std::nullopt, stated->LocalGrid);
  else if (options.System.Named)
    Start(*options.System.Named, std::nullopt);
}

void TRunOutput::Take(TPolyline&& entity) {
  if (!parallel_) {
    if (local_) {
      LookPastLocal(entity);
      return;
    }
    if (entity.Vertices.empty()) {
      waiting_.push_back(std::move(entity));
      return;
    }
    Decide(entity);
    // Decide leaves either local_ or parallel_ set, or throws, so past this line parallel_ holds a
    // value.
    if (local_) return;
  }
  parallel_->Take(std::move(entity));
}

void TRunOutput::Finish() {
  if (local_) {
    // One vertex of no pattern is enough to rule out degrees for the whole drawing, even if the
    // first vertex fitted them.
    if (!allDegrees_) local_->Pattern = {TNumberPattern::None};
    throw *local_;
  }
  // Reached without parallel_ only if no entity had a vertex; Start still hands over those that
  // wait, so they are counted.
  if (!parallel_) Start(options_.System.NamedOrDefault(), std::nullopt);
  parallel_->Finish();
}

void TRunOutput::Decide(const TPolyline& entity) {
  const TVertex& first = entity.Vertices.front();
  found_ = PatternOf(first.X, first.Y);
  foundLine_ = entity.Lines.empty() ? 0 : entity.Lines.front();
  const std::optional<TCoordinateSystem> system = options_.System.Found(found_);
  if (!system && IsLocalPattern(found_)) {
    // Nothing of the drawing is written: what is left to learn is whether
    // a map system's vertex follows.
    local_ = TSystemNotFound{first, foundLine_, found_, std::nullopt, 0};
    waiting_.clear();
    LookPastLocal(entity);
    return;
  }
  if (!system) throw TSystemNotFound{first, foundLine_, found_, std::nullopt, 0};
  // UTM points with their zones in front are one pattern, each in its zone.
  Start(*system, found_.Pattern);
}

void TRunOutput::LookPastLocal(const TPolyline& entity) {
  for (std::size_t i = 0; i < entity.Vertices.size(); ++i) {
    const TVertex& vertex = entity.Vertices[i];
    const TVertexPattern pattern = PatternOf(vertex.X, vertex.Y);
    if (pattern.Pattern == TNumberPattern::None) allDegrees_ = false;
    if (IsLocalPattern(pattern)) continue;
    // The copy keeps the first vertex, its line and its pattern, so the error can show both places
    // that disagree.
    TSystemNotFound mixed = *local_;
    mixed.Mapped = vertex;
    mixed.MappedLine = i < entity.Lines.size() ? entity.Lines[i] : 0;
    throw mixed;
  }
}

// Creating parallel_ writes the header, and the waiting entities follow before any later one,
// which keeps the drawing's order.
void TRunOutput::Start(const TCoordinateSystem& system, std::optional<TNumberPattern> pattern,
                       const std::optional<TLocalGrid>& localGrid) {
  const TTransformation transform(system, pattern, localGrid);
  const TOutputFormatRow& row = OutputFormatRow(options_.Format);
  const auto makeFormatter = [this, &row] {
    return row.MakeFormatter(options_, inputFileName_);
  };
  std::unique_ptr<TSideFile> deferred;
  // This formatter is made only to be asked, then dropped; the side file is set up just for
  // formats that defer text.
  if (makeFormatter()->Defers())
    deferred = std::make_unique<TSideFile>(outputFileName_, fileSystem_);
  parallel_.emplace(output_, transform, makeFormatter, std::move(deferred));
  for (TPolyline& entity : waiting_) parallel_->Take(std::move(entity));
  waiting_.clear();
}

}  // namespace vectrail
