// A host for the reader and the conversion job that records everything it
// is told, in order, and can decline to go on after a group-code error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_job.h"
#include "conversion/conversion_status.h"

namespace vectrail::testing {

// Names a system to choose in brackets: "[UTM32]", "[UTM32|UTM33]", any
// system "[any]".
class TBracketWords final : public TStatusWords {
 public:
  std::string Choose(std::span<const TListedSystem> systems) const override {
    std::string text = "[";
    for (const TListedSystem& system : systems) {
      if (text.size() > 1) text += '|';
      text += system.Name();
    }
    return text + "]";
  }
  std::string WhereToChoose(std::span<const TListedSystem> systems) const override {
    std::string text(1, ' ');
    text += Choose(systems);
    return text;
  }
  std::string WhereToChooseAny() const override { return "[any]"; }
  std::string Chosen(const TListedSystem& system) const override {
    const TListedSystem one[] = {system};
    return Choose(one);
  }
};

class TRecordingHost : public TConversionHost {
 public:
  explicit TRecordingHost(bool goOnAfterGroupCodeError = true)
      : GoOnAfterGroupCodeError(goOnAfterGroupCodeError) {}

  void ShowStatus(std::string_view text) override {
    Events.push_back("status: " + std::string(text));
    Statuses.emplace_back(text);
    Status = text;
  }
  bool ReportGroupCodeError(std::string_view message) override {
    Events.push_back("group code: " + std::string(message));
    GroupCodeErrors.emplace_back(message);
    return GoOnAfterGroupCodeError;
  }
  void ProcessPendingEvents() override { Events.push_back("events"); }
  // How its statuses tell the user to choose a system.
  const TStatusWords& Words() const { return words_; }

  bool GoOnAfterGroupCodeError;
  std::string Status;  // the last one shown
  std::vector<std::string> Statuses;
  std::vector<std::string> GroupCodeErrors;
  std::vector<TIoError> IoErrors;
  std::vector<std::string> Events;  // every call, in order

 private:
  TBracketWords words_;
};

// Runs the conversion and records its final status and I/O error as a
// window shows them: the status, then the error box.
inline TConversionResult RunRecorded(const std::string& inputFileName,
                                     const std::string& outputDir,
                                     const TConversionOptions& options, TRecordingHost& host,
                                     TFileSystem& fileSystem = SystemFileSystem()) {
  TConversionResult result = RunConversion(inputFileName, outputDir, options, host, fileSystem);
  host.ShowStatus(ResultStatus(result, inputFileName, host.Words()));
  if (result.IoError) {
    host.Events.push_back(std::string("I/O error: ") + result.IoError->what());
    host.IoErrors.push_back(*result.IoError);
  }
  return result;
}

}  // namespace vectrail::testing
