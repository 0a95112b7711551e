#include "conversion/conversion_job.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "conversion/conversion_status.h"
#include "conversion/parallel_output.h"
#include "core/paths.h"
#include "core/temporary_file.h"
#include "core/text_reader.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/ntv2_grid_shift.h"
#include "geodesy/transformation.h"
#include "writers/entity_formatter.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

namespace {

constexpr std::string_view kGpxExtension = ".gpx";
constexpr std::string_view kOsmExtension = ".osm";

bool IsSameFile(const std::string& first, const std::string& second) {
  std::error_code ignored;  // an output that does not exist is no input
  return std::filesystem::equivalent(first, second, ignored);
}

void ReportFailure(TConversionHost& host, std::string_view action,
                   const TIoError& error) {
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
  TConversionRun(const std::string& inputFileName,
                 const TConversionOptions& options, TConversionHost& host,
                 TFileSystem& fileSystem, TConversionResult& result)
      : inputFileName_(inputFileName),
        options_(options),
        host_(host),
        fileSystem_(fileSystem),
        result_(result) {}

  void Run(const TTransformation& transform) {
    std::optional<TTextReader> input;
    try {
      input.emplace(inputFileName_, TTextReader::kDefaultBufferSize,
                    fileSystem_);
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
      Convert(*input, *temporary, transform);
    } catch (const TVertexWithoutPosition& vertex) {
      const std::int32_t line = VertexLine(vertex);
      const TVertex& point = polylines_[vertex.EntityIndex()].Vertices[vertex.VertexIndex()];
      host_.ShowStatus(
          LiesOutsideGrid(failedVertex_)
              ? OutsideGridStatus(inputFileName_, line, options_.System.DatumShift)
              : VertexWithoutPositionStatus(inputFileName_, line, point.X, point.Y,
                                            options_.SystemLabel, options_.System));
    } catch (const TIoError& error) {
      // The temporary file's errors name the output file.
      ReportFailure(host_, error.Path() == inputFileName_ ? "read" : "write",
                    error);
    }
  }

 private:
  void Convert(TTextReader& input, TTemporaryFile& temporary,
               const TTransformation& transform) {
    TTextWriter output(temporary);
    const std::unique_ptr<TEntityFormatter> formatter = FormatterFor(transform);
    // A copy for the helper thread, taken before that thread exists.
    const TTransformation helperTransform = transform;
    const std::unique_ptr<TEntityFormatter> helperFormatter = FormatterFor(helperTransform);
    TParallelOutput parallel(output, *formatter, *helperFormatter);
    TProgressRelay relay(host_, input);
    const TExtractResult extracted =
        ReadEntities(input, parallel, options_.InvertVertices, relay);
    if (!extracted) {
      const std::string status =
          ExtractFailureStatus(extracted, inputFileName_);
      if (!status.empty()) host_.ShowStatus(status);
      return;
    }
    try {
      parallel.Finish();
    } catch (const TVertexWithoutPosition&) {
      failedVertex_ = parallel.FailedVertex();
      throw;
    }
    const TEntityCounts counts = parallel.Counts();
    result_.PolylineCount = counts.Polylines;
    result_.LwPolylineCount = counts.LwPolylines;
    result_.LineCount = counts.Lines;
    output.Close();
    temporary.Commit();
    result_.Converted = true;
    host_.ShowStatus(ReadyStatus(result_.PolylineCount,
                                 result_.LwPolylineCount, result_.LineCount));
  }

  std::unique_ptr<TEntityFormatter> FormatterFor(const TTransformation& transform) const {
    if (options_.Format == TOutputFormat::Gpx)
      return std::make_unique<TGpxFormatter>(transform, inputFileName_);
    return std::make_unique<TOsmFormatter>(transform, options_.NameTag);
  }

  // A grid covers a country only: a vertex that has a position with the
  // seven parameters but none with the grid lies outside the grid's area.
  bool LiesOutsideGrid(const TVertex& point) const {
    if (options_.System.DatumShift != TDatumShift::Beta2007) return false;
    // The seven parameters apply to every system.
    const TCoordinateSystem helmert = *WithDatumShift(options_.System, TDatumShift::Helmert);
    const TCoordinate position = TTransformation(helmert).Transform({point.X, point.Y});
    return std::isfinite(position.X) && std::isfinite(position.Y);
  }

  // 0 when the drawing cannot be read again.
  std::int32_t VertexLine(const TVertexWithoutPosition& vertex) const {
    try {
      TTextReader input(inputFileName_, TTextReader::kDefaultBufferSize,
                        fileSystem_);
      TQuietHost quiet;
      return LocateVertexLine(input, options_.InvertVertices,
                              vertex.EntityIndex(), vertex.VertexIndex(), quiet);
    } catch (const TIoError&) {
      return 0;
    }
  }

  const std::string& inputFileName_;
  const TConversionOptions& options_;
  TConversionHost& host_;
  TFileSystem& fileSystem_;
  TConversionResult& result_;
  TVertex failedVertex_;  // the drawing's vertex that had no position
};

}  // namespace

std::string OutputFileNameFor(std::string_view inputFileName,
                              std::string_view outputDir,
                              TOutputFormat format) {
  const std::string_view extension =
      format == TOutputFormat::Gpx ? kGpxExtension : kOsmExtension;
  return JoinPath(outputDir,
                  ChangeFileExt(ExtractFileName(inputFileName), extension));
}

TConversionResult RunConversion(const std::string& inputFileName,
                                const std::string& outputDir,
                                const TConversionOptions& options,
                                TConversionHost& host, TFileSystem& fileSystem) {
  TConversionResult result;
  host.ShowStatus(kConvertingStatus);
  host.ProcessPendingEvents();

  std::optional<TTransformation> transform;
  try {
    transform.emplace(options.System);
  } catch (const TMissingGridFile& missing) {
    host.ShowStatus(MissingGridFileStatus(options.System.DatumShift, missing.FileName()));
    return result;
  }
  result.OutputFileName =
      OutputFileNameFor(inputFileName, outputDir, options.Format);
  TConversionRun(inputFileName, options, host, fileSystem, result)
      .Run(*transform);
  return result;
}

}  // namespace vectrail
