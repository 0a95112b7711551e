// A window without a toolkit: it keeps what the form shows on its controls,
// and its settings in memory.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
  bool OsmWaysEnabled = true;
  bool DatumShiftEnabled = true;
  bool HeightsEnabled = true;
  bool ChoicesEnabled = true;
  // Each choice box's entries and the one selected, as last filled.
  std::map<TChoiceBox, std::pair<std::vector<TFormChoice>, int>> Choices;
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
  void EnableOsmWays(bool enabled) override { OsmWaysEnabled = enabled; }
  void EnableDatumShift(bool enabled) override { DatumShiftEnabled = enabled; }
  void EnableHeights(bool enabled) override { HeightsEnabled = enabled; }
  void EnableChoices(bool enabled) override { ChoicesEnabled = enabled; }
  void ShowChoices(TChoiceBox box, const std::vector<TFormChoice>& choices,
                   int selected) override {
    Choices[box] = {choices, selected};
  }
  // The caption of the entry the box shows selected.
  std::string Selected(TChoiceBox box) const {
    const auto found = Choices.find(box);
    if (found == Choices.end()) return {};
    const auto& [choices, selected] = found->second;
    return selected >= 0 && static_cast<std::size_t>(selected) < choices.size()
               ? choices[static_cast<std::size_t>(selected)].Caption
               : std::string();
  }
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
