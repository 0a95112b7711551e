// A conversion host that records everything the job tells it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_job.h"

namespace vectrail::testing {

// Keeps all calls in one list, Events, each with a prefix for its kind, so that a test can check
// their order across kinds as well as their content.
class TRecordingHost : public TConversionHost {
 public:
  void ShowStatus(std::string_view text) override {
    Events.push_back("status: " + std::string(text));
    // Overwritten by each call: holds the latest text only, while Events keeps the earlier ones.
    Status = text;
  }
  bool ReportGroupCodeError(std::string_view message) override {
    Events.push_back("group code: " + std::string(message));
    return GoOnAfterGroupCodeError;
  }
  void ProcessPendingEvents() override { Events.push_back("events"); }
  void ReportIoError(const TIoError& error) override {
    Events.push_back(std::string("I/O error: ") + error.what());
    IoErrors.push_back(error);
  }

  // The answer to every group-code error; a test sets it to false beforehand to decline.
  bool GoOnAfterGroupCodeError = true;
  std::string Status;
  std::vector<std::string> Events;
  std::vector<TIoError> IoErrors;
};

}  // namespace vectrail::testing
