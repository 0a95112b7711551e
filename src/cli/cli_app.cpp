#include "cli/cli_app.h"

#include <ostream>

#include "cli/command_line.h"
#include "cli/written_outputs.h"
#include "conversion/conversion_status.h"
#include "core/banner.h"
#include "core/paths.h"
#include "core/version.h"

namespace vectrail {

namespace {

constexpr std::string_view kProgramName = "vectrail-cli";
constexpr std::string_view kCurrentDirectory = ".";

// A system is chosen by its option: "-s UTM32".
class TCommandLineWords final : public TStatusWords {
 public:
  std::string Choose(std::span<const TListedSystem> systems) const override {
    return Options(systems, " or ");
  }
  std::string WhereToChoose(std::span<const TListedSystem> systems) const override {
    return " (" + Options(systems, " / ") + ")";
  }
  std::string WhereToChooseAny() const override { return "with -s"; }
  std::string Chosen(const TListedSystem& system) const override {
    return "-s " + system.Name();
  }

 private:
  static std::string Options(std::span<const TListedSystem> systems, std::string_view joiner) {
    std::string text;
    for (const TListedSystem& system : systems) {
      if (!text.empty()) text += joiner;
      text += "-s " + system.Name();
    }
    return text;
  }
};

// Tells the user about one drawing's run; never asks anything.
class TCliHost : public TConversionHost {
 public:
  TCliHost(const std::string& drawing, std::ostream& err, bool showProgress)
      : drawing_(drawing), err_(err), showProgress_(showProgress) {}

  // The reader's statuses come back as the run's final status where they
  // end it.
  void ShowStatus(std::string_view) override {}

  bool ReportGroupCodeError(std::string_view message) override {
    ClearProgress();
    err_ << drawing_ << ": " << message << '\n';
    return true;
  }

  // One line on the terminal, rewritten in place as the share grows.
  void ReportProgress(int percent) override {
    if (!showProgress_) return;
    err_ << '\r' << drawing_ << ": " << percent << " %" << std::flush;
    progressShown_ = true;
  }

  // Wipes the progress line, so that the next line starts at its place.
  void ClearProgress() {
    if (!progressShown_) return;
    err_ << "\r\033[K" << std::flush;
    progressShown_ = false;
  }

  void ProcessPendingEvents() override {}

 private:
  const std::string& drawing_;
  std::ostream& err_;
  bool showProgress_;
  bool progressShown_ = false;
};

std::string OutputDirFor(const TCommandLine& commandLine, const std::string& drawing) {
  if (commandLine.OutputDir) return *commandLine.OutputDir;
  const std::string directory = ExtractFileDir(drawing);
  return directory.empty() ? std::string(kCurrentDirectory) : directory;
}

std::string EarlierOutputStatus(const std::string& outputFileName,
                                const std::string& earlierDrawing) {
  return "Not converted: it would replace " + outputFileName + ", the output of " +
         earlierDrawing + " in this run.";
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           bool showProgress) {
  const TCommandLineParse parse = ParseCommandLine(arguments);
  if (!parse.CommandLine) {
    err << kProgramName << ": " << parse.Error << '\n' << kUsage;
    return kExitUsage;
  }
  const TCommandLine& commandLine = *parse.CommandLine;
  if (commandLine.ShowHelp) {
    out << kUsage;
    return kExitConverted;
  }
  if (commandLine.ShowVersion) {
    out << kProgramBanner << '\n' << kVersionAndLicense << '\n';
    return kExitConverted;
  }

  int exitCode = kExitConverted;
  // Two drawings of one name from two folders would otherwise both go to
  // the same output file, and the first result would be lost.
  TWrittenOutputs written;
  const TCommandLineWords words;
  for (const std::string& drawing : commandLine.Drawings) {
    const std::string outputDir = OutputDirFor(commandLine, drawing);
    const std::string outputFileName =
        OutputFileNameFor(drawing, outputDir, commandLine.Conversion.Format);
    if (const std::string* earlier = written.WriterOf(outputFileName)) {
      err << drawing << ": " << EarlierOutputStatus(outputFileName, *earlier) << '\n';
      exitCode = kExitSomeFailed;
      continue;
    }
    TCliHost host(drawing, err, showProgress);
    const TConversionResult result =
        RunConversion(drawing, outputDir, commandLine.Conversion, host);
    host.ClearProgress();
    const std::string status = ResultStatus(result, drawing, words);
    if (result.Converted) {
      out << drawing << ": " << status << '\n';
      written.Record(result.OutputFileName, drawing);
    } else {
      err << drawing << ": " << status << '\n';
      exitCode = kExitSomeFailed;
    }
  }
  return exitCode;
}

}  // namespace vectrail
