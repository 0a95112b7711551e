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
#include "geodesy/proj_presence.h"
#include "geodesy/system_choice.h"
#include "geodesy/system_name.h"
#include "geodesy/system_table.h"

namespace vectrail {

namespace {

// Progress shows at most this often, so that a short run does not flicker.
constexpr std::chrono::milliseconds kProgressInterval{300};

constexpr std::string_view kSystemKey = "conversion/system";
constexpr std::string_view kDatumShiftKey = "conversion/datumShift";
constexpr std::string_view kJoinKey = "conversion/join";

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
    {TLineWork::Texts, "conversion/texts", &TConversionOptions::Texts},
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

// The entry named `name`; none for a name not among them.
std::optional<int> FindName(const std::vector<TFormChoice>& choices,
                            const std::optional<std::string>& name) {
  if (!name || name->empty()) return std::nullopt;
  const auto found =
      std::find_if(choices.begin(), choices.end(),
                   [&](const TFormChoice& choice) { return choice.Name == *name; });
  if (found == choices.end()) return std::nullopt;
  return static_cast<int>(std::distance(choices.begin(), found));
}

// The entry named `name`; the first for a name not among them.
int IndexOfName(const std::vector<TFormChoice>& choices,
                const std::optional<std::string>& name) {
  return FindName(choices, name).value_or(0);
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

// The entry that asks for an EPSG code, in ComboBox1.
constexpr std::string_view kOtherEpsgCaption = "Other (EPSG code)\xE2\x80\xA6";
// The entry that opens the control-points dialog, before "Other (EPSG
// code)…" in ComboBox1, and its name, which names no system.
constexpr std::string_view kControlPointsCaption = "Local: place by control points\xE2\x80\xA6";
constexpr std::string_view kControlPointsName = "control points";

// The entry once points were taken: "Local: 4 points, UTM32", short
// enough for the choice box.
std::string ControlPointsCaption(std::size_t count, const std::string& system) {
  return "Local: " + std::to_string(count) + " point" + (count == 1 ? "" : "s") + ", " + system;
}

// After the caption of an entry that cannot be taken without PROJ.
constexpr std::string_view kNeedsProjMark = " (needs PROJ)";

// The system box's entries that are always there: Automatic, the common
// systems, then every zone not among them.
std::vector<TFormChoice> ListedSystemChoices() {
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
}

// The caption as the box shows it: marked where PROJ is needed and missing.
TFormChoice Shown(TFormChoice choice, bool projFound) {
  if (choice.NeedsProj && !projFound) choice.Caption += kNeedsProjMark;
  return choice;
}

// How to get PROJ, in the words of the statuses of a missing grid.
std::string WhereToGetProj() {
#ifdef _WIN32
  return "put the folder with PROJ's DLLs (the bin folder of QGIS or OSGeo4W) on PATH";
#else
  // Debian names a library's package by its soname: libproj.so.25, libproj25.
  const std::string library = ProjLibraryName();
  return "install the Debian package libproj" + library.substr(library.rfind('.') + 1);
#endif
}

std::string ProjMissingStatus() {
  return "PROJ was not found (" + ProjLibraryName() +
         "): the BETA2007 grid and EPSG codes of other systems cannot be used; " +
         WhereToGetProj() + ".";
}

std::string NeedsProj(std::string_view what) {
  return std::string(what) + " needs PROJ, which was not found (" + ProjLibraryName() + "); " +
         WhereToGetProj() + ".";
}

}  // namespace

// A conversion under way: the controls that change it are off. At its end
// the clicks made on them meanwhile are dropped, then they are on again.
class TConverterForm::TRun {
 public:
  explicit TRun(TConverterForm& form) : form_(form) {
    form_.converting_ = true;
    form_.stopRequested_ = false;
    form_.ApplyEnabling();
  }
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;
  ~TRun() {
    form_.view_.ProcessPendingEvents();
    form_.converting_ = false;
    form_.ApplyEnabling();
  }

 private:
  TConverterForm& form_;
};

TConverterForm::TConverterForm(TFormView& view, TFormDialogs& dialogs, TFormSettings& settings,
                               std::string programPath, bool projFound)
    : view_(view),
      dialogs_(dialogs),
      settings_(settings),
      programPath_(std::move(programPath)),
      projFound_(projFound) {
  for (const TFormChoice& choice : {
           TFormChoice{"Seven parameters", std::string(DatumShiftName(TDatumShift::Helmert))},
           TFormChoice{"BETA2007 grid", std::string(DatumShiftName(TDatumShift::Beta2007)),
                       true},
       })
    datumShiftChoices_.push_back(Shown(choice, projFound_));
  MakeSystemChoices();
}

bool TConverterForm::ProjFound() { return ProjLoads(); }

std::string TConverterForm::EpsgName(std::string_view typed) {
  const auto trim = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  };
  std::string_view code = trim(typed);
  const std::string_view prefix = kEpsgPrefix.substr(0, kEpsgPrefix.size() - 1);  // "EPSG"
  if (StartsWithIgnoringAsciiCase(code, prefix)) {
    code = trim(code.substr(prefix.size()));
    if (code.starts_with(':')) code = trim(code.substr(1));
  }
  return std::string(kEpsgPrefix) + std::string(code);
}

void TConverterForm::MakeSystemChoices() {
  systemChoices_ = ListedSystemChoices();
  if (!epsgName_.empty()) systemChoices_.push_back({epsgName_, epsgName_});
  systemChoices_.push_back({controlPoints_.empty()
                                ? std::string(kControlPointsCaption)
                                : ControlPointsCaption(controlPoints_.size(), controlSystem_),
                            std::string(kControlPointsName)});
  systemChoices_.push_back(Shown({std::string(kOtherEpsgCaption), "", true}, projFound_));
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

std::string TConverterForm::JoinHint() {
  return "Nodes at the same position are one node, so that lines that meet are connected in "
         "JOSM";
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
    // What the last run chose; an unknown name, or one that needs PROJ
    // where it is missing, leaves the first entry.
    datumShiftIndex_ = IndexOfName(datumShiftChoices_, settings_.Value(kDatumShiftKey));
    if (!projFound_ && datumShiftChoices_[static_cast<std::size_t>(datumShiftIndex_)].NeedsProj)
      datumShiftIndex_ = 0;
    const std::optional<std::string> system = settings_.Value(kSystemKey);
    if (system && !FindName(systemChoices_, system) && system->starts_with(kEpsgPrefix) &&
        EpsgCodeRefusal(*system).empty()) {
      epsgName_ = *system;
      MakeSystemChoices();
    }
    SelectSystem(IndexOfName(systemChoices_, system));
    for (const TLineWorkChoice& choice : kLineWorkChoices)
      options_.*choice.Option = BoolFromText(settings_.Value(choice.Key).value_or(""));
    options_.Join = BoolFromText(settings_.Value(kJoinKey).value_or(""));
    ShowSystemChoices();
    ShowDatumShiftChoices();
    ApplyEnabling();
    if (!projFound_) view_.ShowStatus(ProjMissingStatus());
  });
}

bool TConverterForm::LineWork(TLineWork which) const {
  return options_.*LineWorkChoice(which).Option;
}

void TConverterForm::ApplyEnabling() {
  const bool idle = !converting_;
  view_.EnableChoices(idle);
  view_.EnableConvert(idle && !inputShown_.empty() && !outputShown_.empty());
  view_.EnableDatumShift(idle && datumShiftApplies_);
  // Hidden, a mark keeps counting; disabled, Heights does not apply to OSM,
  // the one format without heights.
  view_.EnableHeights(idle && options_.Format != TOutputFormat::Osm);
  // Only OSM has nodes to share; the mark is kept for it.
  view_.EnableOsmWays(idle && options_.Format == TOutputFormat::Osm);
}

// A run's status says what became of the drawing shown: it goes with it.
void TConverterForm::ClearRunStatus() {
  if (!runStatusShown_) return;
  runStatusShown_ = false;
  view_.ShowStatus({});
}

void TConverterForm::TakeDrawing(const std::string& path) {
  inputFileName_ = AbsolutePath(path);
  inputShown_ = inputFileName_;
  view_.ShowInputFile(inputShown_);
  ClearRunStatus();
  ApplyEnabling();
}

void TConverterForm::ChooseDrawing(const std::string& path) {
  if (converting_) return;  // the run reads the drawing it was given
  Handle([&] {
    TakeDrawing(path);
    outputDir_ = ExtractFileDir(inputFileName_);
    outputShown_ = outputDir_;
    view_.ShowOutputDir(outputShown_);
    ApplyEnabling();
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
  if (converting_) return;
  Handle([this] {
    if (const std::optional<std::string> chosen = dialogs_.OpenDrawing(inputFileName_)) {
      TakeDrawing(*chosen);
      return;
    }
    dialogs_.ShowMessage(TMessageKind::Warning, "No input file selected");
    inputShown_.clear();
    view_.ShowInputFile(inputShown_);
    ClearRunStatus();
    ApplyEnabling();
  });
}

void TConverterForm::Button2Click() {
  if (converting_) return;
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
    ApplyEnabling();
  });
}

TConversionOptions TConverterForm::OptionsForRun() const {
  TConversionOptions options = options_;
  const bool byControl = ControlPointsChosen();
  if (byControl) options.ControlPoints = controlPoints_;
  const std::string& name =
      byControl ? controlSystem_ : ChoiceAt(systemChoices_, systemIndex_).Name;
  const TDatumShift shift =
      datumShiftApplies_
          ? ParseDatumShiftName(ChoiceAt(datumShiftChoices_, datumShiftIndex_).Name)
                .value_or(TDatumShift::Helmert)
          : TDatumShift::Helmert;
  TSystemChoiceRead read = ReadSystemChoice(name, shift);
  if (!read.Choice) throw std::invalid_argument(read.Error);
  options.System = std::move(*read.Choice);
  return options;
}

void TConverterForm::Button3Click() {
  // A Convert handled while a run waits (at a progress step or in a
  // message box) would replace the drawing that run is still reading.
  if (converting_) return;
  Handle([this] {
    const TConversionOptions options = OptionsForRun();
    {
      const TRun run(*this);
      statusShown_ = std::chrono::steady_clock::now();
      const TConversionResult result =
          RunConversion(inputFileName_, outputDir_, options, *this);
      ShowStatus(ResultStatus(result, inputFileName_, TWindowWords()));
      if (result.IoError && !closeRequested_)
        dialogs_.ShowMessage(TMessageKind::Error, result.IoError->what());
    }
    if (closeRequested_) view_.Close();
  });
}

void TConverterForm::Button4Click() {
  Handle([this] { dialogs_.ShowMessage(TMessageKind::Information, HelpText()); });
}

void TConverterForm::Button5Click() {
  Handle([this] {
    if (FormCloseQuery()) view_.Close();
  });
}

bool TConverterForm::FormCloseQuery() {
  if (!converting_) return true;
  stopRequested_ = true;
  closeRequested_ = true;
  return false;
}

// The radio buttons choose the table's rows in its order. Hidden, the OSM
// options keep their marks, and those still count.
void TConverterForm::SelectFormat(std::size_t row) {
  if (converting_) return;
  Handle([this, row] {
    options_.Format = OutputFormats()[row].Format;
    view_.ShowOsmOptions(options_.Format == TOutputFormat::Osm);
    ApplyEnabling();
  });
}

void TConverterForm::RadioButton1Click() { SelectFormat(0); }

void TConverterForm::RadioButton2Click() { SelectFormat(1); }

void TConverterForm::RadioButton3Click() { SelectFormat(2); }

void TConverterForm::RadioButton4Click() { SelectFormat(3); }

void TConverterForm::CheckBox1Click(bool checked) {
  if (!converting_) options_.NameTag = checked;
}

void TConverterForm::CheckBox2Click(bool checked) {
  if (!converting_) options_.InvertVertices = checked;
}

void TConverterForm::CheckBox8Click(bool checked) {
  if (converting_) return;
  Handle([&] {
    options_.Join = checked;
    settings_.SetValue(kJoinKey, BoolText(checked));
  });
}

void TConverterForm::LineWorkClick(TLineWork which, bool checked) {
  if (converting_) return;
  Handle([&] {
    const TLineWorkChoice& choice = LineWorkChoice(which);
    options_.*choice.Option = checked;
    settings_.SetValue(choice.Key, BoolText(checked));
  });
}

void TConverterForm::SelectSystem(int index) {
  // A copy: the choices are made anew below.
  const std::string name = ChoiceAt(systemChoices_, index).Name;
  systemIndex_ = index;
  if (!controlPoints_.empty()) {
    // Another system: the run is no longer placed by the points.
    controlPoints_.clear();
    controlSystem_.clear();
    MakeSystemChoices();
    ShowSystemChoices();
  }
  settings_.SetValue(kSystemKey, name);
  datumShiftApplies_ = OnBessel(name);
  ApplyEnabling();
}

void TConverterForm::ShowSystemChoices() {
  view_.ShowChoices(TChoiceBox::System, systemChoices_, systemIndex_);
}

void TConverterForm::ShowDatumShiftChoices() {
  view_.ShowChoices(TChoiceBox::DatumShift, datumShiftChoices_, datumShiftIndex_);
}

std::string TConverterForm::EpsgCodeRefusal(const std::string& name) const {
  // The program's own systems need no PROJ.
  if (!projFound_ && !ParseSystemName(name)) return NeedsProj(name);
  const TSystemChoiceRead read = ReadSystemChoice(name, TDatumShift::Helmert);
  return read.Choice ? std::string() : read.Error;
}

void TConverterForm::ChooseEpsgCode() {
  // Whatever becomes of it, the box shows the system in force after.
  const std::optional<std::string> typed = dialogs_.AskEpsgCode(epsgName_);
  if (typed && typed->find_first_not_of(" \t") != std::string::npos) {
    const std::string name = EpsgName(*typed);
    if (const std::string refusal = EpsgCodeRefusal(name); !refusal.empty()) {
      dialogs_.ShowMessage(TMessageKind::Error, refusal);
    } else {
      epsgName_ = name;
      MakeSystemChoices();
      SelectSystem(IndexOfName(systemChoices_, name));
    }
  }
  ShowSystemChoices();
}

void TConverterForm::SystemChanged(int index) {
  Handle([&] {
    if (!converting_ && ChoiceAt(systemChoices_, index).Name == kControlPointsName)
      return ChooseControlPoints();
    if (converting_ || index == systemIndex_) return ShowSystemChoices();
    if (ChoiceAt(systemChoices_, index).Name.empty()) return ChooseEpsgCode();
    SelectSystem(index);
  });
}

bool TConverterForm::ControlPointsChosen() const {
  return !controlPoints_.empty() &&
         ChoiceAt(systemChoices_, systemIndex_).Name == kControlPointsName;
}

std::vector<TFormChoice> TConverterForm::MapSystemChoices() const {
  std::vector<TFormChoice> projected;
  for (const TFormChoice& choice : systemChoices_) {
    if (choice.Name.empty() || choice.Name == kAutoSystemName ||
        choice.Name == kControlPointsName)
      continue;
    // The program's own systems are known without PROJ; an EPSG code of
    // another one asks it.
    std::optional<TCoordinateSystem> system = ParseSystemName(choice.Name);
    if (!system) {
      const TSystemChoiceRead read = ReadSystemChoice(choice.Name, TDatumShift::Helmert);
      if (read.Choice) system = read.Choice->Named;
    }
    if (system && !IsGeographic(*system)) projected.push_back(choice);
  }
  return projected;
}

void TConverterForm::ChooseControlPoints() {
  // Whatever becomes of it, the box shows the system in force after.
  const std::string before = ChoiceAt(systemChoices_, systemIndex_).Name;
  if (!controlForm_) {
    controlForm_ = std::make_unique<TControlPointsForm>(MapSystemChoices(), projFound_);
    controlForm_->ChooseMapSystem(before);
  } else {
    controlForm_->SetMapSystems(MapSystemChoices());
  }
  if (const std::optional<TFormMessage> note = controlForm_->Open(inputFileName_))
    dialogs_.ShowMessage(note->Kind, note->Text);
  const std::vector<TControlRow> rows = controlForm_->Rows();
  const int mapSystem = controlForm_->MapSystemIndex();
  if (!dialogs_.EditControlPoints(*controlForm_)) {
    controlForm_->SetRows(rows);
    controlForm_->SetMapSystem(mapSystem);
    return ShowSystemChoices();
  }
  controlPoints_ = controlForm_->Points();
  controlSystem_ = controlForm_->MapSystem().Name;
  MakeSystemChoices();
  systemIndex_ = IndexOfName(systemChoices_, std::string(kControlPointsName));
  datumShiftApplies_ = OnBessel(controlSystem_);
  ShowSystemChoices();
  ApplyEnabling();
}

void TConverterForm::DatumShiftChanged(int index) {
  Handle([&] {
    const TFormChoice& choice = ChoiceAt(datumShiftChoices_, index);
    if (converting_) return ShowDatumShiftChoices();
    if (choice.NeedsProj && !projFound_) {
      dialogs_.ShowMessage(TMessageKind::Error, NeedsProj("The datum shift " + choice.Name));
      return ShowDatumShiftChoices();
    }
    datumShiftIndex_ = index;
    settings_.SetValue(kDatumShiftKey, choice.Name);
  });
}

void TConverterForm::ShowStatus(std::string_view text) {
  runStatusShown_ = true;
  view_.ShowStatus(std::string(text));
}

bool TConverterForm::ReportGroupCodeError(std::string_view message) {
  return dialogs_.ShowMessage(TMessageKind::Error, std::string(message),
                              TMessageButtons::OkCancel);
}

void TConverterForm::ProcessPendingEvents() { view_.ProcessPendingEvents(); }

void TConverterForm::ReportProgress(int percent) {
  // Exit and the close box are heard here; clicks on the disabled controls
  // are dropped.
  view_.ProcessPendingEvents();
  if (stopRequested_) return;
  if (std::chrono::steady_clock::now() - statusShown_ < kProgressInterval) return;
  view_.ShowStatus(std::string(kConvertingStatus) + " " + std::to_string(percent) + " %");
  statusShown_ = std::chrono::steady_clock::now();
}

}  // namespace vectrail
