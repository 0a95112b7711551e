#include "conversion/conversion_job.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "conversion/conversion_status.h"
#include "conversion/ground_tolerance.h"
#include "conversion/output_formats.h"
#include "conversion/run_output.h"
#include "conversion/system_from_drawing.h"
#include "core/file_identity.h"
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

void Fail(TConversionResult& result, std::string_view action, const TIoError& error) {
  result.Outcome = TConversionOutcome::Failed;
  result.Status = IoErrorStatus(action, error);
  result.IoError = error;
  result.FailedAction = action;
}

void Refuse(TConversionResult& result, std::string status) {
  result.Outcome = TConversionOutcome::Refused;
  result.Status = std::move(status);
}

// Passes the reader's status and messages on to the front end and turns
// the reader's advance into the share of the input read.
class TProgressRelay : public TDxfHost {
 public:
  TProgressRelay(TConversionHost& host, const TTextReader& input)
      : host_(host), input_(input) {}

  void ShowStatus(std::string_view text) override {
    lastStatus_ = text;
    host_.ShowStatus(text);
  }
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

  // What the reader said last: the status of a failure it told itself.
  const std::string& LastStatus() const noexcept { return lastStatus_; }

 private:
  TConversionHost& host_;
  const TTextReader& input_;
  int reported_ = 0;
  std::string lastStatus_;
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
      Fail(result_, "open", error);
      return;
    }
    if (IsSameFile(inputFileName_, result_.OutputFileName)) {
      Refuse(result_, SameFileStatus(result_.OutputFileName));
      return;
    }
    std::optional<TTemporaryFile> temporary;
    try {
      temporary.emplace(result_.OutputFileName, fileSystem_);
    } catch (const TIoError& error) {
      Fail(result_, "create", error);
      return;
    }
    try {
      Convert(*input, *temporary);
    } catch (const TVertexWithoutPosition& vertex) {
      Refuse(result_, WithoutPositionStatus(vertex));
    } catch (const TSystemNotFound& refusal) {
      Refuse(result_, RefusalStatus(refusal));
    } catch (const TMissingGridFile& missing) {
      Refuse(result_, MissingGridFileStatus(options_.System.DatumShift, missing));
    } catch (const TIoError& error) {
      // The temporary file's errors name the output file.
      Fail(result_, error.Path() == inputFileName_ ? "read" : "write", error);
    }
  }

 private:
  void Convert(TTextReader& input, TTemporaryFile& temporary) {
    TTextWriter output(temporary);
    TRunOutput parallel(output, options_, inputFileName_, result_.OutputFileName, fileSystem_);
    TProgressRelay relay(host_, input);
    const TExtractResult extracted = ReadEntities(input, parallel, readOptions_, relay);
    if (!extracted) {
      const std::string status = ExtractFailureStatus(extracted, inputFileName_);
      result_.Outcome = extracted.Outcome == TExtractOutcome::Stopped
                            ? TConversionOutcome::Stopped
                            : TConversionOutcome::ReaderFailed;
      result_.Status = status.empty() ? relay.LastStatus() : status;
      return;
    }
    try {
      parallel.Finish();
    } catch (const TVertexWithoutPosition&) {
      found_ = parallel.FoundPattern();
      foundLine_ = parallel.FoundLine();
      throw;
    }
    const TEntityCounts& counts = parallel.Counts();
    result_.Counts = counts;
    result_.NotConverted = extracted.NotConverted;
    output.Close();
    temporary.Commit();
    result_.Converted = true;
    result_.Outcome = TConversionOutcome::Converted;
    result_.Status = ReadyStatus(
        counts[TEntityKind::Polyline], counts[TEntityKind::LwPolyline],
        counts[TEntityKind::Line], OtherKindsConverted(counts),
        NotConvertedKinds(extracted.NotConverted),
        options_.System.IsAuto() ? FoundSystemWords(parallel.FoundPattern()) : std::string());
  }

  // `auto`: the drawing's first vertex decides nothing, or a system that
  // takes no grid where one was asked for.
  std::string RefusalStatus(const TSystemNotFound& refusal) const {
    const TVertex& first = refusal.First;
    if (SystemOfPattern(refusal.Pattern))
      return DatumShiftDoesNotApplyStatus(inputFileName_, refusal.Pattern,
                                          options_.System.DatumShift);
    return refusal.Pattern.Pattern == TNumberPattern::UtmWithoutZone
               ? UndecidedZoneStatus(inputFileName_, refusal.Line, first.X, first.Y,
                                     host_.Words())
               : NoSystemStatus(inputFileName_, refusal.Line, first.X, first.Y);
  }

  std::string WithoutPositionStatus(const TVertexWithoutPosition& vertex) const {
    const std::int32_t line = vertex.Line();
    const TVertex& point = vertex.Numbers();
    switch (vertex.Reason()) {
      case TNoPositionReason::OtherPattern:
        return MixedSystemsStatus(inputFileName_, foundLine_, found_, line, point.X, point.Y,
                                  PatternOf(point.X, point.Y));
      case TNoPositionReason::OutsideGrid:
        return OutsideGridStatus(inputFileName_, line, options_.System.DatumShift);
      default: break;
    }
    const TCoordinateSystem system =
        options_.System.IsAuto() ? *options_.System.Found(found_) : *options_.System.Named;
    const std::string name =
        options_.System.IsAuto() ? SystemOfPattern(found_)->Name() : options_.System.Label;
    return VertexWithoutPositionStatus(inputFileName_, line, point.X, point.Y, name, system,
                                       host_.Words());
  }

  const std::string& inputFileName_;
  const TConversionOptions& options_;
  const TGroundTolerance tolerance_{options_};
  const TReadOptions readOptions_ = ReadOptionsFor(options_, tolerance_);
  TConversionHost& host_;
  TFileSystem& fileSystem_;
  TConversionResult& result_;
  TVertexPattern found_;        // `auto`: the first vertex's pattern
  std::int32_t foundLine_ = 0;  // and its line
};

}  // namespace

std::string OutputFileNameFor(std::string_view inputFileName, std::string_view outputDir,
                              TOutputFormat format) {
  return JoinPath(outputDir, ChangeFileExt(ExtractFileName(inputFileName),
                                           OutputFormatRow(format).Extension));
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
    Refuse(result, MissingGridFileStatus(options.System.DatumShift, missing));
    return result;
  }
  result.OutputFileName = OutputFileNameFor(inputFileName, outputDir, options.Format);
  TConversionRun(inputFileName, options, host, fileSystem, result).Run();
  return result;
}

}  // namespace vectrail
