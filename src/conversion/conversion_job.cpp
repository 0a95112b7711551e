#include "conversion/conversion_job.h"

#include <filesystem>
#include <optional>

#include "conversion/conversion_status.h"
#include "core/paths.h"
#include "core/temporary_file.h"
#include "core/text_reader.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/transformation.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

namespace {

constexpr std::string_view kGpxExtension = ".gpx";
constexpr std::string_view kOsmExtension = ".osm";
constexpr std::string_view kEveryLayer = "";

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

// One run, from opened input to the committed output.
class TConversionRun {
 public:
  TConversionRun(const std::string& inputFileName,
                 const TConversionOptions& options, TPolylines& polylines,
                 TConversionHost& host, TFileSystem& fileSystem,
                 TConversionResult& result)
      : inputFileName_(inputFileName),
        options_(options),
        polylines_(polylines),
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
      host_.ShowStatus(VertexWithoutPositionStatus(
          inputFileName_, VertexLine(vertex), options_.SystemName));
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
    const TExtractResult extracted = ReadEntities(
        input, kEveryLayer, polylines_, options_.InvertVertices, host_);
    if (!extracted) {
      const std::string status =
          ExtractFailureStatus(extracted, inputFileName_);
      if (!status.empty()) host_.ShowStatus(status);
      return;
    }
    if (options_.Format == TOutputFormat::Gpx) {
      WriteGpx(output, polylines_, result_.PolylineCount,
               result_.LwPolylineCount, result_.LineCount, inputFileName_,
               transform);
    } else {
      WriteOsm(output, polylines_, result_.PolylineCount,
               result_.LwPolylineCount, result_.LineCount, options_.NameTag,
               transform);
    }
    output.Close();
    temporary.Commit();
    result_.Converted = true;
    host_.ShowStatus(ReadyStatus(result_.PolylineCount,
                                 result_.LwPolylineCount, result_.LineCount));
  }

  // 0 when the drawing cannot be read again.
  std::int32_t VertexLine(const TVertexWithoutPosition& vertex) const {
    try {
      TTextReader input(inputFileName_, TTextReader::kDefaultBufferSize,
                        fileSystem_);
      TQuietHost quiet;
      return LocateVertexLine(input, kEveryLayer, options_.InvertVertices,
                              vertex.EntityIndex(), vertex.VertexIndex(), quiet);
    } catch (const TIoError&) {
      return 0;
    }
  }

  const std::string& inputFileName_;
  const TConversionOptions& options_;
  TPolylines& polylines_;
  TConversionHost& host_;
  TFileSystem& fileSystem_;
  TConversionResult& result_;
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
                                TPolylines& polylines, TConversionHost& host,
                                TFileSystem& fileSystem) {
  TConversionResult result;
  host.ShowStatus(kConvertingStatus);
  host.ProcessPendingEvents();

  const std::optional<TTransformation> transform =
      TransformationFrom(options.SystemName);
  if (!transform) {
    host.ShowStatus(UnknownSystemStatus(options.SystemName));
    return result;
  }
  result.OutputFileName =
      OutputFileNameFor(inputFileName, outputDir, options.Format);
  TConversionRun(inputFileName, options, polylines, host, fileSystem, result)
      .Run(*transform);
  return result;
}

}  // namespace vectrail
