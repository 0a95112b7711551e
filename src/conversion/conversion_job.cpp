#include "conversion/conversion_job.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "conversion/conversion_status.h"
#include "conversion/ground_tolerance.h"
#include "conversion/run_output.h"
#include "conversion/system_from_drawing.h"
#include "core/paths.h"
#include "core/temporary_file.h"
#include "core/text_reader.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/ntv2_grid_shift.h"
#include "geodesy/system_table.h"
#include "geodesy/transformation.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

namespace {

constexpr std::string_view kGpxExtension = ".gpx";
constexpr std::string_view kOsmExtension = ".osm";

bool IsSameFile(const std::string& first, const std::string& second) {
  std::error_code ignored;  // an output that does not exist is no input
  return std::filesystem::equivalent(first, second, ignored);
}

void ReportFailure(TConversionHost& host, std::string_view action, const TIoError& error) {
  host.ShowStatus(IoErrorStatus(action, error));
  host.ReportIoError(error);
}

// Reads the drawing again up to the vertex, without telling anyone about
// what was told already during the run.
class TQuietHost : public TDxfHost {
 public:
  void ShowStatus(std::string_view) override {}
  bool ReportGroupCodeError(std::string_view) override { return true; }
};

// Passes the reader's status and messages on to the front end and turns
// the reader's advance into the share of the input read.
class TProgressRelay : public TDxfHost {
 public:
  TProgressRelay(TConversionHost& host, const TTextReader& input)
      : host_(host), input_(input) {}

  void ShowStatus(std::string_view text) override { host_.ShowStatus(text); }
  bool ReportGroupCodeError(std::string_view message) override {
    return host_.ReportGroupCodeError(message);
  }
  void ReadingAdvanced() override {
    const std::uint64_t total = input_.TotalBytes();
    if (total == 0) return;
    const std::uint64_t consumed = std::min(input_.BytesConsumed(), total);
    const int percent = static_cast<int>(consumed * 100 / total);
    if (percent <= reported_) return;
    reported_ = percent;
    host_.ReportProgress(percent);
  }

 private:
  TConversionHost& host_;
  const TTextReader& input_;
  int reported_ = 0;
};

// One run, from opened input to the committed output.
class TConversionRun {
 public:
  TConversionRun(const std::string& inputFileName, const TConversionOptions& options,
                 TConversionHost& host, TFileSystem& fileSystem, TConversionResult& result)
      : inputFileName_(inputFileName),
        options_(options),
        host_(host),
        fileSystem_(fileSystem),
        result_(result) {}

  void Run() {
    std::optional<TTextReader> input;
    try {
      input.emplace(inputFileName_, TTextReader::kDefaultBufferSize, fileSystem_);
    } catch (const TIoError& error) {
      ReportFailure(host_, "open", error);
      return;
    }
    if (IsSameFile(inputFileName_, result_.OutputFileName)) {
      host_.ShowStatus(SameFileStatus(result_.OutputFileName));
      return;
    }
    std::optional<TTemporaryFile> temporary;
    try {
      temporary.emplace(result_.OutputFileName, fileSystem_);
    } catch (const TIoError& error) {
      ReportFailure(host_, "create", error);
      return;
    }
    try {
      Convert(*input, *temporary);
    } catch (const TVertexWithoutPosition& vertex) {
      host_.ShowStatus(WithoutPositionStatus(vertex));
    } catch (const TSystemNotFound& refusal) {
      host_.ShowStatus(refusal.Status());
    } catch (const TMissingGridFile& missing) {
      host_.ShowStatus(MissingGridFileStatus(options_.System.DatumShift, missing));
    } catch (const TIoError& error) {
      // The temporary file's errors name the output file.
      ReportFailure(host_, error.Path() == inputFileName_ ? "read" : "write", error);
    }
  }

 private:
  void Convert(TTextReader& input, TTemporaryFile& temporary) {
    TTextWriter output(temporary);
    TRunOutput parallel(output, options_, inputFileName_, result_.OutputFileName, fileSystem_,
                        [this](std::size_t entity, std::size_t vertex, const TVertex& first) {
                          return RefusalStatus(entity, vertex, first);
                        });
    TProgressRelay relay(host_, input);
    const TExtractResult extracted = ReadEntities(input, parallel, readOptions_, relay);
    if (!extracted) {
      const std::string status = ExtractFailureStatus(extracted, inputFileName_);
      if (!status.empty()) host_.ShowStatus(status);
      return;
    }
    try {
      parallel.Finish();
    } catch (const TVertexWithoutPosition&) {
      failedVertex_ = parallel.FailedVertex();
      found_ = parallel.FoundPattern();
      foundEntity_ = parallel.FoundEntity();
      throw;
    }
    const TEntityCounts counts = parallel.Counts();
    result_.PolylineCount = counts.Polylines;
    result_.LwPolylineCount = counts.LwPolylines;
    result_.LineCount = counts.Lines;
    output.Close();
    temporary.Commit();
    result_.Converted = true;
    host_.ShowStatus(ReadyStatus(
        result_.PolylineCount, result_.LwPolylineCount, result_.LineCount,
        OtherKindsConverted(counts), NotConvertedKinds(extracted.NotConverted),
        options_.System.IsAuto() ? FoundSystemWords(parallel.FoundPattern()) : std::string()));
  }

  // `auto`: the drawing's first vertex decides nothing, or a system that
  // takes no grid where one was asked for.
  std::string RefusalStatus(std::size_t entity, std::size_t vertex,
                            const TVertex& first) const {
    const TVertexPattern form = PatternOf(first.X, first.Y);
    if (SystemOfPattern(form))
      return DatumShiftDoesNotApplyStatus(inputFileName_, form, options_.System.DatumShift);
    const std::int32_t line = VertexLine(entity, vertex);
    return form.Pattern == TNumberPattern::UtmWithoutZone
               ? UndecidedZoneStatus(inputFileName_, line, first.X, first.Y)
               : NoSystemStatus(inputFileName_, line, first.X, first.Y);
  }

  std::string WithoutPositionStatus(const TVertexWithoutPosition& vertex) const {
    const std::int32_t line = VertexLine(vertex.EntityIndex(), vertex.VertexIndex());
    const TVertex& point = failedVertex_;
    const TVertexPattern form = PatternOf(point.X, point.Y);
    if (options_.System.IsAuto() && form.Pattern != found_.Pattern)
      return MixedSystemsStatus(inputFileName_, VertexLine(foundEntity_, 0), found_, line,
                                point.X, point.Y, form);
    if (LiesOutsideGrid(point))
      return OutsideGridStatus(inputFileName_, line, options_.System.DatumShift);
    const TCoordinateSystem system =
        options_.System.IsAuto() ? *options_.System.Found(found_) : *options_.System.Named;
    const std::string name =
        options_.System.IsAuto() ? SystemOfPattern(found_)->Name() : options_.System.Label;
    return VertexWithoutPositionStatus(inputFileName_, line, point.X, point.Y, name, system);
  }

  // A grid covers a country only: a vertex that has a position with the
  // seven parameters but none with the grid lies outside the grid's area.
  bool LiesOutsideGrid(const TVertex& point) const {
    if (options_.System.DatumShift != TDatumShift::Beta2007) return false;
    // The seven parameters apply to every system on Bessel 1841, the one
    // `auto` found among them.
    const TCoordinateSystem system =
        options_.System.IsAuto() ? SystemOfPattern(found_)->System() : *options_.System.Named;
    const TCoordinateSystem helmert = *WithDatumShift(system, TDatumShift::Helmert);
    const TCoordinate position = TTransformation(helmert).Transform({point.X, point.Y});
    return std::isfinite(position.X) && std::isfinite(position.Y);
  }

  // 0 when the drawing cannot be read again.
  std::int32_t VertexLine(std::size_t entityIndex, std::size_t vertexIndex) const {
    try {
      TTextReader input(inputFileName_, TTextReader::kDefaultBufferSize, fileSystem_);
      TQuietHost quiet;
      return LocateVertexLine(input, readOptions_, entityIndex, vertexIndex, quiet);
    } catch (const TIoError&) {
      return 0;
    }
  }

  const std::string& inputFileName_;
  const TConversionOptions& options_;
  const TGroundTolerance tolerance_{options_};
  const TReadOptions readOptions_ = ReadOptionsFor(options_, tolerance_);
  TConversionHost& host_;
  TFileSystem& fileSystem_;
  TConversionResult& result_;
  TVertex failedVertex_;         // the drawing's vertex that had no position
  TVertexPattern found_;         // `auto`: the first vertex's form
  std::size_t foundEntity_ = 0;  // and its entity
};

}  // namespace

std::string OutputFileNameFor(std::string_view inputFileName, std::string_view outputDir,
                              TOutputFormat format) {
  const std::string_view extension =
      format == TOutputFormat::Gpx ? kGpxExtension : kOsmExtension;
  return JoinPath(outputDir, ChangeFileExt(ExtractFileName(inputFileName), extension));
}

TConversionResult RunConversion(const std::string& inputFileName, const std::string& outputDir,
                                const TConversionOptions& options, TConversionHost& host,
                                TFileSystem& fileSystem) {
  TConversionResult result;
  host.ShowStatus(kConvertingStatus);
  host.ProcessPendingEvents();

  // A missing grid fails every run: told before the drawing is opened.
  try {
    TTransformation probe(options.System.NamedOrDefault());
  } catch (const TMissingGridFile& missing) {
    host.ShowStatus(MissingGridFileStatus(options.System.DatumShift, missing));
    return result;
  }
  result.OutputFileName = OutputFileNameFor(inputFileName, outputDir, options.Format);
  TConversionRun(inputFileName, options, host, fileSystem, result).Run();
  return result;
}

}  // namespace vectrail
