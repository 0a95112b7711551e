/*
 * Keeps the control-points table as typed text and turns it into numbers only when asked. ReadRow
 * is where a row's cells are judged, and the fit, the refusal, the points for the run and the
 * world file all go through it, so they agree on which rows count. Open fills the rows from the
 * world file beside the drawing and stores the path that SaveWorldFile later writes to. The chosen
 * map system is an index into a list that may not be empty, so each change of the list or the
 * index keeps the two in step.
 */
#include "form/control_points_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "conversion/control_points.h"
#include "core/file_beside.h"
#include "core/io_error.h"
#include "core/paths.h"
#include "core/temporary_file.h"
#include "geodesy/prj_system.h"
#include "geodesy/proj_presence.h"
#include "geodesy/proj_wkt.h"
#include "geodesy/system_choice.h"
#include "geodesy/system_name.h"
#include "geodesy/system_table.h"

namespace vectrail {

namespace {

// A world file or a .prj holds a few lines.
constexpr std::uint64_t kMaxSideFileBytes = 1 << 20;

// The numbers' words in the table's messages, by column.
constexpr std::string_view kNumberWords[] = {"drawing X", "drawing Y", "map X", "map Y"};

// The result is a view into the caller's text and lives no longer than that. A text of blanks and
// tabs alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// As the world file's reader takes a number: no blanks or commas inside,
// a point before the decimals.
std::optional<double> Number(std::string_view text) {
  text = Trimmed(text);
  // std::from_chars takes a minus sign but no plus sign.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading has to end at the end of the text: "12,5" stops at the comma after 12 and is refused.
  // The finite test turns away "inf" and "nan", which std::from_chars accepts.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The shortest digits that read back as `value`, without an exponent.
std::string Digits(double value) {
  // Tiny values need the room as well: the smallest double is written as "0.", 323 zeros and a 5,
  // 326 characters.
  char digits[400];  // the largest double has 309 digits
  const auto end =
      std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed).ptr;
  return std::string(digits, end);
}

std::string Metres(double metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", metres);
  return text;
}

// Blank rows are passed over. Incomplete and NotANumber rows make Refusal and SaveWorldFile
// decline, while Fit goes on without them.
enum class TRowState { Blank, Complete, Incomplete, NotANumber };

struct TRowRead {
  // Point is filled for a Complete row only. BadField points into kNumberWords, so it stays valid
  // after the row is gone.
  TRowState State = TRowState::Blank;
  std::string_view BadField;  // NotANumber: which
  TControlPoint Point;
};

TRowRead ReadRow(const TControlRow& row, std::size_t index) {
  const std::string* const texts[] = {&row.DrawingX, &row.DrawingY, &row.MapX, &row.MapY};
  TRowRead read;
  double values[4] = {};
  std::size_t given = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (Trimmed(*texts[i]).empty()) continue;
    ++given;
    const std::optional<double> value = Number(*texts[i]);
    if (!value) {
      // The first unreadable cell ends the reading, so this state goes before Incomplete: a row
      // with "12", "abc" and two empty cells is reported for its drawing Y.
      read.State = TRowState::NotANumber;
      read.BadField = kNumberWords[i];
      return read;
    }
    values[i] = *value;
  }
  if (given == 0) {
    // A name without numbers is Incomplete, not Blank, so that something typed is not passed over
    // in silence.
    read.State = Trimmed(row.Name).empty() ? TRowState::Blank : TRowState::Incomplete;
    return read;
  }
  if (given < 4) {
    read.State = TRowState::Incomplete;
    return read;
  }
  read.State = TRowState::Complete;
  const std::string_view name = Trimmed(row.Name);
  // A point without a name gets one from its place in the table, "row 3" for index 2, as the fit's
  // summary has to name the worst point.
  read.Point = {name.empty() ? "row " + std::to_string(index + 1) : std::string(name),
                {values[0], values[1]},
                {values[2], values[3]}};
  return read;
}

std::string RowWords(std::size_t index) { return "Row " + std::to_string(index + 1); }

// What is wrong with the first row that is neither blank nor complete.
std::string FaultyRow(const std::vector<TControlRow>& rows) {
  // Only the first fault in table order is told; callers take an empty result as a table without
  // one.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TRowRead read = ReadRow(rows[i], i);
    if (read.State == TRowState::NotANumber)
      return RowWords(i) + ": its " + std::string(read.BadField) + " is no number.";
    if (read.State == TRowState::Incomplete)
      return RowWords(i) +
             " is not complete: give its drawing X and Y and its map X and Y, or remove it.";
  }
  return {};
}

const std::string kOneDrawingPoint =
    "The control points all lie at one drawing point, which fixes no turn or scale; give "
    "points apart from each other.";

// Why the points' fit places no drawing; empty when it does.
std::string FitFault(const TSimilarityFitRead& read) {
  switch (read.Fault) {
    case TFitFault::None: return {};
    // Fit, Refusal and SaveWorldFile turn away a table without points before they fit, so this
    // case needs no words of its own.
    case TFitFault::NoPoints:
    case TFitFault::OneDrawingPoint: return kOneDrawingPoint;
    case TFitFault::OneMapPoint:
      return "The control points all lie at one map point, which would put every vertex "
             "there; give map points apart from each other.";
    case TFitFault::NotFinite:
    case TFitFault::ScaleOutOfRange: break;
  }
  const double scale = static_cast<double>(read.Fit.Grid.Scale());
  char text[256];
  std::snprintf(text, sizeof text,
                "The control points scale the drawing by %.3g map metres per drawing unit, "
                "outside the %g to %g that a drawing may have; correct their drawing or map "
                "points.",
                scale, static_cast<double>(kLeastGridScale),
                static_cast<double>(kGreatestGridScale));
  // An infinite or NaN scale has no useful digits to show, so it gets a sentence without them.
  return std::isfinite(scale) ? std::string(text)
                              : "The control points scale the drawing by a scale that is not "
                                "a finite number; correct their drawing or map points.";
}

void WriteFile(const std::string& path, std::string_view bytes, TFileSystem& fileSystem) {
  TTemporaryFile file(path, fileSystem);
  file.Write(bytes);
  // The commit comes last: a Write that throws leaves the function before it.
  file.Commit();
}

// The EPSG code of the map system `name`, or why there is none. A system
// of the program's own with several codes is Gauss-Krüger, whose codes are
// its strips 2 to 5 in order (system_table.cpp), the strip being the map
// easting's millions.
struct TEpsgOfSystem {
  // 0 stands for no code; Why then holds the reason, which SaveWorldFile puts into its message.
  std::int32_t Code = 0;
  std::string Why;
};

TEpsgOfSystem EpsgOfSystem(const std::string& name, double mapX) {
  if (const std::optional<std::int32_t> code = ReadEpsgNumber(name)) return {*code, {}};
  const std::optional<TListedSystem> listed = ReadSystemName(name);
  if (!listed) return {0, name + " has no EPSG code"};
  const std::span<const TEpsgCode> codes = listed->Row->EpsgCodes;
  const auto number = [](std::string_view digits) {
    std::int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
  };
  // A row with zones keeps the leading digits of its codes, and the zone makes up the last two:
  // 258 with zone 32 gives 258 * 100 + 32 = 25832. Each entry covers a range of zones, so a zone
  // outside all of them has no code.
  if (listed->Row->LastZone != 0) {
    for (const TEpsgCode& epsg : codes)
      if (listed->Zone >= epsg.FirstZone && listed->Zone <= epsg.LastZone)
        return {number(epsg.Code) * 100 + listed->Zone, {}};
    return {0, name + " has no EPSG code"};
  }
  if (codes.size() == 1) return {number(codes.front().Code), {}};
  const double strip = std::floor(mapX / 1e6);
  // A map X of 3500000 gives strip 3 and so index 1, the second code. The range is tested while
  // the strip is still a double, so a negative or huge easting is never turned into an index.
  if (strip >= 2 && strip < 2 + static_cast<double>(codes.size()))
    return {number(codes[static_cast<std::size_t>(strip) - 2].Code), {}};
  return {0, "its map X, " + Digits(mapX) + ", names no strip 2 to 5 in its millions"};
}

}  // namespace

TControlPointsForm::TControlPointsForm(std::vector<TFormChoice> mapSystems, bool projFound,
                                       TFileSystem& fileSystem)
    : mapSystems_(std::move(mapSystems)), projFound_(projFound), fileSystem_(fileSystem) {
  // MapSystem() indexes the list without a check, so an empty one is refused here. The member is
  // tested because the parameter has been moved from.
  if (mapSystems_.empty()) throw std::invalid_argument("no map system to choose from");
}

std::optional<TFormMessage> TControlPointsForm::Open(const std::string& drawingPath) {
  // Edits survive closing and reopening the dialog for the same drawing. A table without rows is
  // read from the world file again.
  if (drawingPath == drawingPath_ && !rows_.empty()) return std::nullopt;
  // The path is stored before anything can fail, so that SaveWorldFile has its target even when
  // the old world file is missing or unreadable.
  drawingPath_ = drawingPath;
  rows_.clear();
  if (drawingPath.empty()) return std::nullopt;
  const std::string worldPath = FileBeside(drawingPath, ".wld", ".WLD", fileSystem_);
  if (worldPath.empty()) return std::nullopt;
  try {
    const std::optional<std::string> text =
        ReadSmallText(worldPath, kMaxSideFileBytes, fileSystem_);
    if (!text)
      return TFormMessage{TMessageKind::Warning,
                          ExtractFileName(worldPath) + " holds more than " +
                              ByteCapText(kMaxSideFileBytes) +
                              ", where a world file holds two short lines; the table starts "
                              "empty."};
    const TControlPointsRead read = ParseWorldFile(*text);
    // Nothing has been added to the table yet, so a world file with one bad line fills no rows at
    // all.
    if (!read.Error.empty())
      return TFormMessage{TMessageKind::Warning, "Line " + std::to_string(read.ErrorLine) +
                                                     " of " + ExtractFileName(worldPath) +
                                                     ": " + read.Error +
                                                     "; the table starts empty."};
    for (const TControlPoint& point : read.Points)
      // The world file's numbers were read as doubles: exact as such.
      rows_.push_back({point.Name, Digits(static_cast<double>(point.Drawing.X)),
                       Digits(static_cast<double>(point.Drawing.Y)),
                       Digits(static_cast<double>(point.Map.X)),
                       Digits(static_cast<double>(point.Map.Y))});
    // The rows are in place by now: an I/O error from here on is reported, but the points read
    // stay in the table.
    if (const std::string prjPath = FileBeside(drawingPath, ".prj", ".PRJ", fileSystem_);
        !prjPath.empty()) {
      // One too large names no system; the conversion tells why.
      const TPrjSystem prj = IdentifyPrjSystem(
          ReadSmallText(prjPath, kMaxSideFileBytes, fileSystem_).value_or(std::string()));
      // An EPSG code of the program's own systems is listed by its name.
      const std::optional<TListedSystem> own = SystemOfEpsgCode(prj.Label);
      // ChooseMapSystem also selects the system when it finds it, so the order of the conditions
      // counts: the list is extended only after the search has failed. A label that leads to no
      // system leaves the earlier choice standing.
      if (!prj.Label.empty() && !ChooseMapSystem(own ? own->Name() : prj.Label) &&
          prj.Label.starts_with(kEpsgPrefix)) {
        // A projected EPSG system not yet in the list joins it.
        const TSystemChoiceRead system = ReadSystemChoice(prj.Label, TDatumShift::Helmert);
        // A geographic system has degrees for coordinates, while the fit and its residuals are in
        // metres.
        if (system.Choice && system.Choice->Named && !IsGeographic(*system.Choice->Named)) {
          mapSystems_.push_back({prj.Label, prj.Label});
          mapSystem_ = static_cast<int>(mapSystems_.size()) - 1;
        }
      }
    }
  } catch (const TIoError& error) {
    return TFormMessage{TMessageKind::Error, error.what()};
  }
  return std::nullopt;
}

void TControlPointsForm::AddRow() { rows_.emplace_back(); }

void TControlPointsForm::RemoveRow(std::size_t row) {
  // A row that does not exist is ignored here, whereas SetCell throws for it.
  if (row < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}

void TControlPointsForm::SetCell(std::size_t row, TControlColumn column, std::string text) {
  if (row >= rows_.size()) throw std::out_of_range("no row " + std::to_string(row));
  // The order has to match TControlColumn, whose value is the index: MapX is 3 and picks the
  // fourth field.
  std::string TControlRow::*const fields[] = {&TControlRow::Name, &TControlRow::DrawingX,
                                              &TControlRow::DrawingY, &TControlRow::MapX,
                                              &TControlRow::MapY};
  rows_[row].*fields[static_cast<std::size_t>(column)] = std::move(text);
}

void TControlPointsForm::SetMapSystems(std::vector<TFormChoice> mapSystems) {
  if (mapSystems.empty()) throw std::invalid_argument("no map system to choose from");
  // A copy, since MapSystem() returns a reference into the list that is replaced next.
  const std::string chosen = MapSystem().Name;
  mapSystems_ = std::move(mapSystems);
  // The first entry is the fallback when the new list lacks the earlier name; the old index might
  // lie beyond its end.
  mapSystem_ = 0;
  ChooseMapSystem(chosen);
}

void TControlPointsForm::SetMapSystem(int index) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<std::size_t>(index) >= mapSystems_.size())
    throw std::out_of_range("no map system at index " + std::to_string(index));
  mapSystem_ = index;
}

bool TControlPointsForm::ChooseMapSystem(const std::string& name) {
  const auto found =
      std::find_if(mapSystems_.begin(), mapSystems_.end(),
                   [&](const TFormChoice& choice) { return choice.Name == name; });
  // Without a match the present choice is left as it is; of several entries with one name, the
  // first is taken.
  if (found == mapSystems_.end()) return false;
  mapSystem_ = static_cast<int>(std::distance(mapSystems_.begin(), found));
  return true;
}

const TFormChoice& TControlPointsForm::MapSystem() const {
  return mapSystems_[static_cast<std::size_t>(mapSystem_)];
}

TControlFitShown TControlPointsForm::Fit() const {
  TControlFitShown shown;
  shown.Residuals.resize(rows_.size());
  std::vector<TControlPoint> points;
  // Leads from a point back to its table row. With rows 0 and 2 complete and row 1 blank it holds
  // 0 and 2, so the second residual is shown in row 2 and row 1 stays empty.
  std::vector<std::size_t> rowOfPoint;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TRowRead read = ReadRow(rows_[i], i);
    if (read.State != TRowState::Complete) continue;
    points.push_back(std::move(read.Point));
    rowOfPoint.push_back(i);
  }
  const std::string faulty = FaultyRow(rows_);
  // A single point is met exactly by shifting the drawing, so it has no residual worth showing. A
  // faulty row is told first, as completing it may be all that is needed.
  if (points.size() < 2) {
    shown.Summary = !faulty.empty() ? faulty : "The residuals show once two rows are complete.";
    return shown;
  }
  const TSimilarityFitRead read = FitSimilarity(points);
  if (std::string fault = FitFault(read); !fault.empty()) {
    shown.Summary = std::move(fault);
    return shown;
  }
  const TSimilarityFit& fit = read.Fit;
  for (std::size_t i = 0; i < points.size(); ++i)
    shown.Residuals[rowOfPoint[i]] = Metres(static_cast<double>(fit.Residuals[i]));
  shown.Summary = "RMS " + Metres(static_cast<double>(fit.Rms)) + " m, worst " +
                  Metres(static_cast<double>(fit.Residuals[fit.Worst])) + " m at " +
                  points[fit.Worst].Name;
  // A faulty row does not hide the fit of the others; it is named after their figures.
  if (!faulty.empty()) shown.Summary += "; " + faulty;
  return shown;
}

std::string TControlPointsForm::Refusal() const {
  // This comes before Points(), which drops unfinished rows without a word: OK should not place
  // the drawing by fewer points than were typed.
  if (std::string faulty = FaultyRow(rows_); !faulty.empty()) return faulty;
  const std::vector<TControlPoint> points = Points();
  // One point is enough here, although Fit shows residuals only from two on.
  if (points.empty())
    return "Give at least one control point: its drawing X and Y and its map X and Y.";
  return FitFault(FitSimilarity(points));
}

std::vector<TControlPoint> TControlPointsForm::Points() const {
  std::vector<TControlPoint> points;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TRowRead read = ReadRow(rows_[i], i);
    // Callers that must not lose a typed row ask Refusal first.
    if (read.State == TRowState::Complete) points.push_back(std::move(read.Point));
  }
  return points;
}

TFormMessage TControlPointsForm::SaveWorldFile() const {
  if (drawingPath_.empty())
    return {TMessageKind::Error, "Choose the drawing first: the world file goes beside it."};
  if (std::string faulty = FaultyRow(rows_); !faulty.empty())
    return {TMessageKind::Error, faulty};
  // The program and GIS programs read one or two lines of a world file, so
  // a file of more would place no drawing; the table keeps them for OK.
  std::vector<const TControlRow*> complete;
  // The pointers lead into rows_, which this const method does not change.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (ReadRow(rows_[i], i).State == TRowState::Complete) complete.push_back(&rows_[i]);
  if (complete.empty() || complete.size() > 2)
    return {TMessageKind::Error,
            "A world file holds one or two control points, and the table has " +
                std::to_string(complete.size()) +
                "; remove rows to save it. OK places the drawing by all points of the table."};
  // Points() yields the same rows as `complete`, so the fit tested is that of the lines about to
  // be written.
  if (std::string fault = FitFault(FitSimilarity(Points())); !fault.empty())
    return {TMessageKind::Error, std::move(fault)};

  std::string lines;
  // The cells are written as typed, not as parsed, so no digit changes: "3500000.10" keeps its
  // last zero. A line reads "0,0 3500000.10,5800000"; the row's name is not written.
  for (const TControlRow* row : complete)
    lines += std::string(Trimmed(row->DrawingX)) + "," + std::string(Trimmed(row->DrawingY)) +
             " " + std::string(Trimmed(row->MapX)) + "," + std::string(Trimmed(row->MapY)) +
             "\r\n";
  const std::string worldPath = ChangeFileExt(drawingPath_, ".wld");
  const std::string prjPath = ChangeFileExt(drawingPath_, ".prj");
  const std::string drawing = ExtractFileName(drawingPath_);
  const std::string world = ExtractFileName(worldPath);
  const std::string prj = ExtractFileName(prjPath);
  try {
    // The world file goes first, as it is of use without the .prj; whatever keeps the .prj from
    // being written below leaves it in place.
    WriteFile(worldPath, lines, fileSystem_);
    // The first row's map X decides the strip where a system has several codes. Number has a value
    // here, because a Complete row has four readable cells.
    const TEpsgOfSystem epsg = EpsgOfSystem(MapSystem().Name, *Number(complete.front()->MapX));
    // Empty as long as there is a code; each branch that then writes no .prj sets its own reason.
    std::string why = epsg.Why;
    if (epsg.Code != 0) {
      if (!projFound_) {
        why = "it needs PROJ, which was not found (" + ProjLibraryName() + ")";
      } else if (const std::optional<std::string> wkt = EsriWktOfEpsg(epsg.Code)) {
        WriteFile(prjPath, *wkt, fileSystem_);
        return {TMessageKind::Information, world + " and " + prj +
                                               " (EPSG:" + std::to_string(epsg.Code) +
                                               ") were written beside " + drawing + "."};
      } else {
        why = "PROJ has no definition of EPSG:" + std::to_string(epsg.Code);
      }
    }
    // Reached only with the world file written and the .prj not, hence a warning that tells the
    // reason and which system to choose instead.
    return {TMessageKind::Warning, world + " was written beside " + drawing + ", but not " +
                                       prj + ": " + why + "; choose " + MapSystem().Caption +
                                       " by hand when converting."};
  } catch (const TIoError& error) {
    return {TMessageKind::Error, error.what()};
  }
}

}  // namespace vectrail
