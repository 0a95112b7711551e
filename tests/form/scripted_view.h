// A window without a toolkit: it keeps what the form shows on its controls,
// and its settings in memory.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_view.h"

namespace vectrail::testing {

class TScriptedView : public TFormView {
 public:
  // The controls as the form last set them; as form1.ui starts them.
  std::string InputFile;
  std::string OutputDir;
  bool ConvertEnabled = false;
  bool OsmOptionsVisible = false;
  bool DatumShiftEnabled = true;
  std::vector<std::string> Statuses;  // every status shown, in turn
  int PendingEventsProcessed = 0;
  bool Closed = false;
  // Done each time pending events are handled: what the event loop had queued.
  std::function<void()> PendingEvents;

  std::string Status() const { return Statuses.empty() ? std::string() : Statuses.back(); }

  void ShowInputFile(const std::string& path) override { InputFile = path; }
  void ShowOutputDir(const std::string& path) override { OutputDir = path; }
  void EnableConvert(bool enabled) override { ConvertEnabled = enabled; }
  void ShowOsmOptions(bool visible) override { OsmOptionsVisible = visible; }
  void EnableDatumShift(bool enabled) override { DatumShiftEnabled = enabled; }
  void ShowStatus(const std::string& text) override { Statuses.push_back(text); }
  void ProcessPendingEvents() override {
    ++PendingEventsProcessed;
    if (PendingEvents) PendingEvents();
  }
  void Close() override { Closed = true; }
};

class TScriptedSettings : public TFormSettings {
 public:
  std::map<std::string, std::string, std::less<>> Values;

  std::optional<std::string> Value(std::string_view key) const override {
    const auto found = Values.find(key);
    if (found == Values.end()) return std::nullopt;
    return found->second;
  }
  void SetValue(std::string_view key, std::string_view value) override {
    Values[std::string(key)] = std::string(value);
  }
};

}  // namespace vectrail::testing
