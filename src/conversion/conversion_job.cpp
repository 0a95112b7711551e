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
#include "dxf/geodata.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/ntv2_grid_shift.h"
#include "geodesy/system_table.h"
#include "geodesy/transformation.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

namespace {

void Fail(TConversionResult& result, std::string_view action, const TIoError& error) {
  result.Outcome = TConversionOutcome::Failed;
  result.IoError = error;
  result.FailedAction = action;
}

void Refuse(TConversionResult& result, TRefusal refusal) {
  result.Outcome = TConversionOutcome::Refused;
  result.Refusal = std::move(refusal);
}

TRefusal MissingGrid(TDatumShift datumShift, const TMissingGridFile& missing) {
  TRefusal told;
  told.Reason = TRefusalReason::MissingGrid;
  told.DatumShift = datumShift;
  told.MissingGrid = missing;
  return told;
}

TRefusal MissingProj(const TMissingProj& missing) {
  TRefusal told;
  told.Reason = TRefusalReason::MissingProj;
  told.MissingProj = missing;
  return told;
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
  bool StopRequested() override { return host_.StopRequested(); }

  // What the reader said last: the status of a failure it told itself.
  const std::string& LastStatus() const noexcept { return lastStatus_; }

 private:
  TConversionHost& host_;
  const TTextReader& input_;
  int reported_ = 0;
  std::string lastStatus_;
};

// A GEODATA stands after the entities of a drawing whose head gave no
// sign of one: the run is made again, the drawing searched whole.
struct TGeodataFound {};

// One run, from opened input to the committed output.
class TConversionRun {
 public:
  TConversionRun(const std::string& inputFileName, const TConversionOptions& options,
                 TConversionHost& host, TFileSystem& fileSystem, TConversionResult& result,
                 bool searchWhole)
      : inputFileName_(inputFileName),
        options_(options),
        host_(host),
        fileSystem_(fileSystem),
        result_(result),
        searchWhole_(searchWhole) {}

  // False when the run is to be made again with the drawing searched whole
  // for its GEODATA; nothing was written then.
  bool Run() {
    try {
      RunOnce();
    } catch (const TGeodataFound&) {
      return false;
    }
    return true;
  }

 private:
  void RunOnce() {
    std::optional<TTextReader> input;
    try {
      input.emplace(inputFileName_, TTextReader::kDefaultBufferSize, fileSystem_);
    } catch (const TIoError& error) {
      Fail(result_, "open", error);
      return;
    }
    if (IsSameFile(inputFileName_, result_.OutputFileName)) {
      TRefusal sameFile;
      sameFile.Reason = TRefusalReason::SameFile;
      Refuse(result_, std::move(sameFile));
      return;
    }
    // What the drawing says of its system, before anything is written.
    TStatement statement;
    try {
      statement = ReadStatement(inputFileName_, options_.System, fileSystem_, searchWhole_);
    } catch (const TIoError& error) {
      Fail(result_, "read", error);
      return;
    }
    if (statement.Fault != TStatementFault::None) {
      Refuse(result_, Unusable(statement));
      return;
    }
    // Control points, given by hand or in the world file beside the
    // drawing, place it in the system chosen by hand or its .prj's.
    TControlPlacing placing;
    try {
      placing = PlaceByControlPoints(inputFileName_, options_.ControlPoints,
                                     options_.ControlToleranceMetres, options_.System,
                                     statement, fileSystem_);
    } catch (const TIoError& error) {
      Fail(result_, "read", error);
      return;
    }
    if (placing.Fault != TControlFault::None) {
      Refuse(result_, Unplaced(placing));
      return;
    }
    if (placing.Stated) statement.Stated = placing.Stated;
    if (placing.WorldFileNotUsed) result_.WorldFileNotUsed = placing.WorldFile;
    stated_ = statement.Stated;
    if (stated_ && stated_->LocalGrid)
      placedBy_ =
          !stated_->Control                ? std::string("its GEODATA")
          : options_.ControlPoints.empty() ? "the control points of " + placing.WorldFile
          : options_.ControlSource.empty() ? std::string("the control points given by hand")
                                           : "the control points " + options_.ControlSource;
    result_.Stated = statement.Stated;
    if (stated_)
      tolerance_.Place(stated_->System, stated_->LocalGrid
                                            ? static_cast<double>(stated_->LocalGrid->Scale())
                                            : 1.0);
    geodataSkipped_ = statement.GeodataSkipped;
    if (!options_.System.IsAuto()) {
      result_.GeodataNotUsed = statement.HasGeodata;
      result_.PrjNotUsed = statement.PrjFile;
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
      if (GeodataAnywhere()) throw TGeodataFound();
      Refuse(result_, WithoutPosition(vertex));
    } catch (const TSystemNotFound& refusal) {
      if (GeodataAnywhere()) throw TGeodataFound();
      Refuse(result_, NoSystem(refusal));
    } catch (const TMissingGridFile& missing) {
      Refuse(result_, MissingGrid(options_.System.DatumShift, missing));
    } catch (const TMissingProj& missing) {
      Refuse(result_, MissingProj(missing));
    } catch (const TIoError& error) {
      // The temporary file's errors name the output file.
      Fail(result_, error.Path() == inputFileName_ ? "read" : "write", error);
    }
  }

  // `auto` refused a drawing whose head gave no sign of a GEODATA: one may
  // stand where the reading did not come, and would place it. Searched only
  // on the way to a refusal, so that a drawing converted is read once.
  bool GeodataAnywhere() const {
    if (!geodataSkipped_ || !options_.System.IsAuto()) return false;
    try {
      return !SearchGeodata(inputFileName_, fileSystem_, true).Found.empty();
    } catch (const TIoError&) {
      return false;
    }
  }

  void Convert(TTextReader& input, TTemporaryFile& temporary) {
    TTextWriter output(temporary);
    TRunOutput parallel(output, options_, inputFileName_, result_.OutputFileName, fileSystem_,
                        stated_);
    TProgressRelay relay(host_, input);
    const TExtractResult extracted = ReadEntities(input, parallel, readOptions_, relay);
    if (!extracted) {
      result_.Outcome = extracted.Outcome == TExtractOutcome::Stopped
                            ? TConversionOutcome::Stopped
                            : TConversionOutcome::ReaderFailed;
      result_.Extract = extracted;
      if (extracted.Outcome == TExtractOutcome::LwPolylineError)
        result_.ReaderStatus = relay.LastStatus();
      return;
    }
    try {
      parallel.Finish();
    } catch (const TVertexWithoutPosition&) {
      found_ = parallel.FoundPattern();
      foundLine_ = parallel.FoundLine();
      throw;
    }
    // What follows the entities is read only where the head gave no sign of
    // a GEODATA: little more than the OBJECTS section, if any.
    if (geodataSkipped_ && GeodataFollows(input)) {
      if (options_.System.IsAuto()) throw TGeodataFound();
      result_.GeodataNotUsed = true;
    }
    result_.Counts = parallel.Counts();
    result_.NotConverted = extracted.NotConverted;
    result_.NotConvertedLines = extracted.NotConvertedLines;
    output.Close();
    temporary.Commit();
    result_.Converted = true;
    result_.Outcome = TConversionOutcome::Converted;
    if (options_.System.IsAuto() && !stated_) result_.Found = parallel.FoundPattern();
  }

  // A refusal of the vertex at `line`, under the run's datum shift.
  TRefusal Located(std::int32_t line, const TVertex& numbers) const {
    TRefusal told;
    told.Line = line;
    told.Numbers = numbers;
    told.DatumShift = options_.System.DatumShift;
    return told;
  }

  // `auto`: the drawing's first vertex decides nothing, or a system that
  // takes no grid where one was asked for; or local numbers come before a
  // map system's.
  TRefusal NoSystem(const TSystemNotFound& refusal) const {
    TRefusal told = refusal.Mapped ? Located(refusal.MappedLine, *refusal.Mapped)
                                   : Located(refusal.Line, refusal.First);
    told.First = refusal.Pattern;
    told.FirstLine = refusal.Line;
    if (refusal.Mapped)
      told.Reason = TRefusalReason::MixedSystems;
    else if (SystemOfPattern(refusal.Pattern))
      told.Reason = TRefusalReason::DatumShiftDoesNotApply;
    else if (refusal.Pattern.Pattern == TNumberPattern::UtmWithoutZone)
      told.Reason = TRefusalReason::UndecidedZone;
    else
      told.Reason = TRefusalReason::NoSystem;
    return told;
  }

  TRefusal WithoutPosition(const TVertexWithoutPosition& vertex) const {
    TRefusal told = Located(vertex.Line(), vertex.Numbers());
    told.NoPosition = vertex.Reason();
    told.First = found_;
    told.FirstLine = foundLine_;
    switch (vertex.Reason()) {
      case TNoPositionReason::OtherPattern:
        told.Reason = TRefusalReason::MixedSystems;
        return told;
      case TNoPositionReason::OutsideGrid:
        told.Reason = TRefusalReason::OutsideGrid;
        return told;
      default: break;
    }
    told.Reason = TRefusalReason::WithoutPosition;
    if (stated_ && stated_->LocalGrid) {
      const TCoordinate placed =
          stated_->LocalGrid->Apply({vertex.Numbers().X, vertex.Numbers().Y});
      told.PlacedBy = placedBy_;
      told.Placed = {static_cast<double>(placed.X), static_cast<double>(placed.Y)};
    }
    if (stated_) {
      told.System = stated_->System;
      told.SystemName = stated_->Label;
    } else if (options_.System.IsAuto()) {
      told.System = *options_.System.Found(found_);
      told.SystemName = SystemOfPattern(found_)->Name();
    } else {
      told.System = *options_.System.Named;
      told.SystemName = options_.System.Label;
    }
    return told;
  }

  TRefusal Unplaced(const TControlPlacing& placing) const {
    TRefusal told;
    told.Reason = TRefusalReason::Control;
    told.DatumShift = options_.System.DatumShift;
    told.ControlFault = placing.Fault;
    if (options_.ControlPoints.empty()) told.WorldFile = placing.WorldFile;
    told.Line = placing.Line;
    told.Detail = placing.Detail;
    told.SystemName = placing.Label;
    told.PointName = placing.PointName;
    told.Residual = placing.Residual;
    told.ControlTolerance = options_.ControlToleranceMetres;
    told.ControlSource = options_.ControlSource;
    told.Scale = placing.Scale;
    return told;
  }

  TRefusal Unusable(const TStatement& statement) const {
    TRefusal told;
    told.DatumShift = options_.System.DatumShift;
    told.Detail = statement.Detail;
    told.PrjFile = statement.PrjFile;
    told.GeodataLabel = statement.GeodataLabel;
    told.PrjLabel = statement.PrjLabel;
    switch (statement.Fault) {
      case TStatementFault::UnusablePrj: told.Reason = TRefusalReason::UnusablePrj; break;
      case TStatementFault::Contradiction: told.Reason = TRefusalReason::Contradiction; break;
      case TStatementFault::TwoGeodata:
        told.Reason = TRefusalReason::TwoGeodata;
        told.FirstLine = statement.GeodataLine;
        told.Line = statement.OtherGeodataLine;
        break;
      default: told.Reason = TRefusalReason::UnusableGeodata; break;
    }
    return told;
  }

  const std::string& inputFileName_;
  const TConversionOptions& options_;
  TGroundTolerance tolerance_{options_};
  const TReadOptions readOptions_ = ReadOptionsFor(options_, tolerance_);
  TConversionHost& host_;
  TFileSystem& fileSystem_;
  TConversionResult& result_;
  std::optional<TStatedSystem> stated_;  // `auto`: the system the drawing states
  // What moved the drawing's vertices by a local grid, as a status names it:
  // "the control points of plan.wld", "its GEODATA"; empty: nothing.
  std::string placedBy_;
  TVertexPattern found_;         // `auto`: the first vertex's pattern
  std::int32_t foundLine_ = 0;   // and its line
  const bool searchWhole_;       // the drawing is searched whole for its GEODATA
  bool geodataSkipped_ = false;  // its head gave no sign of one, and it was not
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

  // A missing grid or PROJ fails every run: told before the drawing is opened.
  try {
    TTransformation probe(options.System.NamedOrDefault());
  } catch (const TMissingGridFile& missing) {
    Refuse(result, MissingGrid(options.System.DatumShift, missing));
    return result;
  } catch (const TMissingProj& missing) {
    Refuse(result, MissingProj(missing));
    return result;
  }
  result.OutputFileName = OutputFileNameFor(inputFileName, outputDir, options.Format);
  if (!TConversionRun(inputFileName, options, host, fileSystem, result, false).Run()) {
    TConversionResult again;
    again.OutputFileName = std::move(result.OutputFileName);
    result = std::move(again);
    TConversionRun(inputFileName, options, host, fileSystem, result, true).Run();
  }
  return result;
}

}  // namespace vectrail
