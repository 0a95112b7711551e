#include "form/converter_form.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iterator>
#include <stdexcept>

#include "conversion/conversion_status.h"
#include "conversion/output_formats.h"
#include "core/ascii_case.h"
#include "core/current_directory.h"
#include "core/file_system.h"
#include "core/paths.h"
#include "form/help_text.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/system_choice.h"
#include "geodesy/system_table.h"

namespace vectrail {

namespace {

// Progress shows at most this often, so that a short run does not flicker.
constexpr std::chrono::milliseconds kProgressInterval{300};

constexpr std::string_view kSystemKey = "conversion/system";
constexpr std::string_view kDatumShiftKey = "conversion/datumShift";

// The line-work check boxes, each with the key it is remembered under.
struct TLineWorkChoice {
  TLineWork Which;
  std::string_view Key;
  bool TConversionOptions::*Option;
};
constexpr TLineWorkChoice kLineWorkChoices[] = {
    {TLineWork::Curves, "conversion/curves", &TConversionOptions::Curves},
    {TLineWork::Blocks, "conversion/blocks", &TConversionOptions::Blocks},
    {TLineWork::Points, "conversion/points", &TConversionOptions::Points},
    {TLineWork::Heights, "conversion/heights", &TConversionOptions::Heights},
};

const TLineWorkChoice& LineWorkChoice(TLineWork which) {
  for (const TLineWorkChoice& choice : kLineWorkChoices)
    if (choice.Which == which) return choice;
  throw std::invalid_argument("unknown line-work box");
}

// As QSettings stores a bool; and as QVariant reads one back: anything but
// an empty text, "0" and "false" in any case is true.
std::string_view BoolText(bool value) { return value ? "true" : "false"; }

bool BoolFromText(std::string_view text) {
  return !(text.empty() || text == "0" || EqualsIgnoringAsciiCase(text, "false"));
}

// The entry at a choice box's index; a window gives no other.
const TFormChoice& ChoiceAt(const std::vector<TFormChoice>& choices, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= choices.size())
    throw std::out_of_range("no choice at index " + std::to_string(index));
  return choices[static_cast<std::size_t>(index)];
}

// The entry named `name`; the first for a name not among them.
int IndexOfName(const std::vector<TFormChoice>& choices,
                const std::optional<std::string>& name) {
  if (!name) return 0;
  const auto found =
      std::find_if(choices.begin(), choices.end(),
                   [&](const TFormChoice& choice) { return choice.Name == *name; });
  return found == choices.end() ? 0 : static_cast<int>(std::distance(choices.begin(), found));
}

// The datum shift applies to the systems on Bessel 1841, and to those that
// auto may find among them: those that take a grid.
bool OnBessel(const std::string& systemName) {
  return ReadSystemChoice(systemName, TDatumShift::Beta2007).Choice.has_value();
}

// A system is chosen in the box under its label, by its caption.
class TWindowWords final : public TStatusWords {
 public:
  std::string Choose(std::span<const TListedSystem> systems) const override {
    std::string text = "choose ";
    for (std::size_t i = 0; i < systems.size(); ++i) {
      if (i > 0) text += " or ";
      text += systems[i].Caption();
    }
    return text + WhereToChoose(systems);
  }
  std::string WhereToChoose(std::span<const TListedSystem>) const override {
    return " under " + std::string(kSystemLabel);
  }
  std::string WhereToChooseAny() const override { return "under " + std::string(kSystemLabel); }
  std::string Chosen(const TListedSystem& system) const override { return system.Caption(); }

 private:
  static constexpr std::string_view kSystemLabel = "System of the drawing";  // form1.ui
};

// Clears the flag however the run ends.
class TRunning {
 public:
  explicit TRunning(bool& flag) : flag_(flag) { flag_ = true; }
  TRunning(const TRunning&) = delete;
  TRunning& operator=(const TRunning&) = delete;
  ~TRunning() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

TConverterForm::TConverterForm(TFormView& view, TFormDialogs& dialogs, TFormSettings& settings,
                               std::string programPath)
    : view_(view),
      dialogs_(dialogs),
      settings_(settings),
      programPath_(std::move(programPath)) {}

const std::vector<TFormChoice>& TConverterForm::SystemChoices() {
  static const std::vector<TFormChoice> choices = [] {
    // The common ones first, then every zone not among them.
    std::vector<TFormChoice> list = {{"Automatic", std::string(kAutoSystemName)}};
    const auto add = [&list](const TListedSystem& system) {
      list.push_back({system.Caption(), system.Name()});
    };
    for (const TSystemRow& row : SystemRows()) {
      if (row.LastZone == 0) add({&row});
      for (const std::int32_t zone : row.CommonZones) add({&row, zone});
    }
    for (const TSystemRow& row : SystemRows()) {
      const auto common = [&row](std::int32_t zone) {
        return std::find(row.CommonZones.begin(), row.CommonZones.end(), zone) !=
               row.CommonZones.end();
      };
      for (std::int32_t zone = 1; zone <= row.LastZone; ++zone)
        if (!common(zone)) add({&row, zone});
    }
    return list;
  }();
  return choices;
}

const std::vector<TFormChoice>& TConverterForm::DatumShiftChoices() {
  static const std::vector<TFormChoice> choices = {
      {"Seven parameters", std::string(DatumShiftName(TDatumShift::Helmert))},
      {"BETA2007 grid", std::string(DatumShiftName(TDatumShift::Beta2007))},
  };
  return choices;
}

std::string TConverterForm::CurvesHint() {
  // The shortest digits that read back as the tolerance: "0.05".
  char digits[32];
  const auto end =
      std::to_chars(std::begin(digits), std::end(digits), TConversionOptions{}.ToleranceMetres)
          .ptr;
  return "Also ellipses and curved polyline segments; as points within " +
         std::string(digits, end) + " m of the curve";
}

template <typename THandler>
void TConverterForm::Handle(THandler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    dialogs_.ShowMessage(TMessageKind::Error, error.what());
  }
}

void TConverterForm::FormCreate() {
  Handle([this] {
    view_.ShowOsmOptions(options_.Format == TOutputFormat::Osm);
    // What the last run chose; an unknown name leaves the first entry.
    datumShiftIndex_ = IndexOfName(DatumShiftChoices(), settings_.Value(kDatumShiftKey));
    SelectSystem(IndexOfName(SystemChoices(), settings_.Value(kSystemKey)));
    for (const TLineWorkChoice& choice : kLineWorkChoices)
      options_.*choice.Option = BoolFromText(settings_.Value(choice.Key).value_or(""));
    ApplyConvertRule();
  });
}

bool TConverterForm::LineWork(TLineWork which) const {
  return options_.*LineWorkChoice(which).Option;
}

void TConverterForm::ApplyConvertRule() {
  view_.EnableConvert(!inputShown_.empty() && !outputShown_.empty());
}

void TConverterForm::TakeDrawing(const std::string& path) {
  inputFileName_ = AbsolutePath(path);
  inputShown_ = inputFileName_;
  view_.ShowInputFile(inputShown_);
  ApplyConvertRule();
}

void TConverterForm::ChooseDrawing(const std::string& path) {
  Handle([&] {
    TakeDrawing(path);
    outputDir_ = ExtractFileDir(inputFileName_);
    outputShown_ = outputDir_;
    view_.ShowOutputDir(outputShown_);
    ApplyConvertRule();
  });
}

std::optional<std::string> TConverterForm::DroppedDrawing(
    const std::vector<std::string>& paths) {
  if (paths.size() != 1) return std::nullopt;
  const std::string name = ExtractFileName(paths.front());
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  if (!EqualsIgnoringAsciiCase(std::string_view(name).substr(dot + 1), "dxf"))
    return std::nullopt;
  return paths.front();
}

void TConverterForm::Button1Click() {
  Handle([this] {
    if (const std::optional<std::string> chosen = dialogs_.OpenDrawing(inputFileName_)) {
      TakeDrawing(*chosen);
      return;
    }
    dialogs_.ShowMessage(TMessageKind::Warning, "No input file selected");
    inputShown_.clear();
    view_.ShowInputFile(inputShown_);
    ApplyConvertRule();
  });
}

void TConverterForm::Button2Click() {
  Handle([this] {
    outputDir_ = ExtractFileDir(inputFileName_.empty() ? programPath_ : inputFileName_);
    const std::string start = IsDirectory(outputDir_) ? outputDir_ : CurrentDirectory();
    if (const std::optional<std::string> chosen = dialogs_.ChooseDirectory(start)) {
      outputDir_ = *chosen;
      outputShown_ = outputDir_;
    } else {
      outputShown_.clear();
    }
    view_.ShowOutputDir(outputShown_);
    ApplyConvertRule();
  });
}

TConversionOptions TConverterForm::OptionsForRun() const {
  TConversionOptions options = options_;
  const std::string& name = ChoiceAt(SystemChoices(), systemIndex_).Name;
  const TDatumShift shift =
      OnBessel(name) ? ParseDatumShiftName(ChoiceAt(DatumShiftChoices(), datumShiftIndex_).Name)
                           .value_or(TDatumShift::Helmert)
                     : TDatumShift::Helmert;
  TSystemChoiceRead read = ReadSystemChoice(name, shift);
  if (!read.Choice) throw std::invalid_argument(read.Error);
  options.System = std::move(*read.Choice);
  return options;
}

void TConverterForm::Button3Click() {
  // A Convert handled while a run waits (for its first repaint or in a
  // message box) would replace the drawing that run is still reading.
  if (converting_) return;
  Handle([this] {
    const TRunning running(converting_);
    const TConversionOptions options = OptionsForRun();
    statusShown_ = std::chrono::steady_clock::now();
    const TConversionResult result = RunConversion(inputFileName_, outputDir_, options, *this);
    view_.ShowStatus(ResultStatus(result, inputFileName_, TWindowWords()));
    if (result.IoError) dialogs_.ShowMessage(TMessageKind::Error, result.IoError->what());
  });
}

void TConverterForm::Button4Click() {
  Handle([this] { dialogs_.ShowMessage(TMessageKind::Information, HelpText()); });
}

void TConverterForm::Button5Click() {
  Handle([this] { view_.Close(); });
}

// The radio buttons choose the table's rows in its order. Hidden, the OSM
// options keep their marks, and those still count.
void TConverterForm::SelectFormat(std::size_t row) {
  Handle([this, row] {
    options_.Format = OutputFormats()[row].Format;
    view_.ShowOsmOptions(options_.Format == TOutputFormat::Osm);
  });
}

void TConverterForm::RadioButton1Click() { SelectFormat(0); }

void TConverterForm::RadioButton2Click() { SelectFormat(1); }

void TConverterForm::CheckBox1Click(bool checked) { options_.NameTag = checked; }

void TConverterForm::CheckBox2Click(bool checked) { options_.InvertVertices = checked; }

void TConverterForm::LineWorkClick(TLineWork which, bool checked) {
  Handle([&] {
    const TLineWorkChoice& choice = LineWorkChoice(which);
    options_.*choice.Option = checked;
    settings_.SetValue(choice.Key, BoolText(checked));
  });
}

void TConverterForm::SelectSystem(int index) {
  const std::string& name = ChoiceAt(SystemChoices(), index).Name;
  systemIndex_ = index;
  settings_.SetValue(kSystemKey, name);
  view_.EnableDatumShift(OnBessel(name));
}

void TConverterForm::SystemChanged(int index) {
  Handle([&] { SelectSystem(index); });
}

void TConverterForm::DatumShiftChanged(int index) {
  Handle([&] {
    const TFormChoice& choice = ChoiceAt(DatumShiftChoices(), index);
    datumShiftIndex_ = index;
    settings_.SetValue(kDatumShiftKey, choice.Name);
  });
}

void TConverterForm::ShowStatus(std::string_view text) { view_.ShowStatus(std::string(text)); }

bool TConverterForm::ReportGroupCodeError(std::string_view message) {
  return dialogs_.ShowMessage(TMessageKind::Error, std::string(message),
                              TMessageButtons::OkCancel);
}

void TConverterForm::ProcessPendingEvents() { view_.ProcessPendingEvents(); }

void TConverterForm::ReportProgress(int percent) {
  if (std::chrono::steady_clock::now() - statusShown_ < kProgressInterval) return;
  view_.ShowStatus(std::string(kConvertingStatus) + " " + std::to_string(percent) + " %");
  statusShown_ = std::chrono::steady_clock::now();
}

}  // namespace vectrail
