#include "cli/cli_app.h"

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/interruption.h"
#include "cli/written_outputs.h"
#include "conversion/conversion_status.h"
#include "core/banner.h"
#include "core/file_identity.h"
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
  TCliHost(const std::string& drawing, std::ostream& err, bool showProgress,
           const TInterruption* interruption)
      : drawing_(drawing),
        err_(err),
        showProgress_(showProgress),
        interruption_(interruption) {}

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

  bool StopRequested() override {
    return interruption_ != nullptr && interruption_->ExitCode() != 0;
  }

 private:
  const std::string& drawing_;
  std::ostream& err_;
  bool showProgress_;
  const TInterruption* interruption_;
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

// The drawing in progress when the run was interrupted, and those after it
// that were never begun.
std::string InterruptedStatus(std::size_t drawingsAfter) {
  std::string status = "Conversion interrupted; nothing was written";
  if (drawingsAfter == 1) status += " of it, nor of the drawing after it";
  if (drawingsAfter > 1)
    status += " of it, nor of the " + std::to_string(drawingsAfter) + " drawings after it";
  return status + ".";
}

// The files a run reads, each by what it is and by how a status names it:
// the drawings and the control files. (The .prj and world file beside a
// drawing never bear an output's name, and an output written where a link
// to one stood replaces the link, not the file.)
class TRunInputs {
 public:
  explicit TRunInputs(const TCommandLine& commandLine) {
    for (const std::string& drawing : commandLine.Drawings)
      Add(drawing, "the drawing " + drawing);
    for (const std::string& file : commandLine.ControlFiles)
      Add(file, "the control file " + file);
  }

  // How a status names the input that `outputFileName` is, or nullptr when
  // it is none. The drawing's own output being the drawing itself is its
  // conversion's to tell.
  const std::string* InputAt(const std::string& outputFileName,
                             const std::string& drawing) const {
    const auto identity = IdentityOfFile(outputFileName);
    if (!identity || identity == IdentityOfFile(drawing)) return nullptr;
    const auto found = inputs_.find(*identity);
    return found == inputs_.end() ? nullptr : &found->second;
  }

 private:
  void Add(const std::string& path, std::string role) {
    if (const auto identity = IdentityOfFile(path)) inputs_.emplace(*identity, std::move(role));
  }

  std::map<TFileIdentity, std::string> inputs_;
};

std::string InputOutputStatus(const std::string& outputFileName, const std::string& input) {
  return "Not converted: its output " + outputFileName + " would replace " + input +
         ", an input of this run; choose another output folder with -o, or rename one of "
         "them.";
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           bool showProgress, TInterruption* interruption) {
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

  // Every output is checked against every input before the first is
  // written: a drawing whose output would replace a file the run reads is
  // not converted, whichever comes first on the command line, and the
  // others are.
  const TRunInputs inputs(commandLine);
  std::vector<std::string> outputFileNames;
  std::vector<std::string> refusals;
  for (const std::string& drawing : commandLine.Drawings) {
    outputFileNames.push_back(OutputFileNameFor(drawing, OutputDirFor(commandLine, drawing),
                                                commandLine.Conversion.Format));
    const std::string* input = inputs.InputAt(outputFileNames.back(), drawing);
    refusals.push_back(input ? InputOutputStatus(outputFileNames.back(), *input)
                             : std::string());
  }

  int exitCode = kExitConverted;
  // Two drawings of one name from two folders would otherwise both go to
  // the same output file, and the first result would be lost.
  TWrittenOutputs written;
  const TCommandLineWords words;
  TFileSystem& fileSystem =
      interruption != nullptr ? interruption->FileSystem() : SystemFileSystem();
  const auto interrupted = [interruption] {
    return interruption != nullptr ? interruption->ExitCode() : 0;
  };
  const std::vector<std::string>& drawings = commandLine.Drawings;
  for (std::size_t index = 0; index < drawings.size(); ++index) {
    const std::string& drawing = drawings[index];
    const std::size_t drawingsAfter = drawings.size() - index - 1;
    if (interrupted() != 0) {
      err << drawing << ": " << InterruptedStatus(drawingsAfter) << '\n';
      break;
    }
    const std::string outputDir = OutputDirFor(commandLine, drawing);
    const std::string& outputFileName = outputFileNames[index];
    if (!refusals[index].empty()) {
      err << drawing << ": " << refusals[index] << '\n';
      exitCode = kExitSomeFailed;
      continue;
    }
    if (const std::string* earlier = written.WriterOf(outputFileName)) {
      err << drawing << ": " << EarlierOutputStatus(outputFileName, *earlier) << '\n';
      exitCode = kExitSomeFailed;
      continue;
    }
    TCliHost host(drawing, err, showProgress, interruption);
    const TConversionResult result =
        RunConversion(drawing, outputDir, commandLine.Conversion, host, fileSystem);
    host.ClearProgress();
    if (result.Converted) {
      out << drawing << ": " << ResultStatus(result, drawing, words) << '\n';
      written.Record(result.OutputFileName, drawing);
    } else if (interrupted() != 0) {
      // Whatever the run ended with, most likely a read or write refused
      // for the interruption, it wrote nothing: its temporary files are
      // gone, an older output is as it was.
      err << drawing << ": " << InterruptedStatus(drawingsAfter) << '\n';
      break;
    } else {
      err << drawing << ": " << ResultStatus(result, drawing, words) << '\n';
      exitCode = kExitSomeFailed;
    }
  }
  // Also when the request came after the last output was in place: the
  // caller asked to stop, and a script is told so.
  if (interrupted() != 0) return interrupted();
  return exitCode;
}

}  // namespace vectrail
