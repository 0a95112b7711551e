// The control-points dialog without a toolkit: its table of points as
// typed, the map system they are in, the fit with every point's residual,
// and the world file (NAME.wld, NAME.prj) it saves beside the drawing. The
// Qt and the Win32 dialog show it and forward their controls' edits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "form/form_view.h"
#include "geodesy/similarity_fit.h"

namespace vectrail {

inline constexpr std::string_view kControlPointsDialogTitle = "Control points";
inline constexpr std::string_view kSaveWorldFileCaption = "Save as world file";

// A row of the table, its texts as typed.
struct TControlRow {
  std::string Name;
  std::string DrawingX, DrawingY;
  std::string MapX, MapY;

  bool operator==(const TControlRow&) const = default;
};

// The table's editable columns, in order; the residual follows them.
enum class TControlColumn { Name, DrawingX, DrawingY, MapX, MapY };
inline constexpr std::string_view kControlColumnHeads[] = {
    "Name", "Drawing X", "Drawing Y", "Map X", "Map Y", "Residual (m)"};

// What the dialog shows of the fit.
struct TControlFitShown {
  // Per row: its residual in metres, "0.005"; empty for a row not in the fit.
  std::vector<std::string> Residuals;
  // "RMS 0.005 m, worst 0.007 m at K3", or why there is no fit yet.
  std::string Summary;
};

struct TFormMessage {
  TMessageKind Kind = TMessageKind::Information;
  std::string Text;
};

class TControlPointsForm {
 public:
  // `mapSystems`: the projected systems to choose from (name and caption);
  // `projFound`: whether PROJ, which writes the .prj file, can be loaded.
  TControlPointsForm(std::vector<TFormChoice> mapSystems, bool projFound,
                     TFileSystem& fileSystem = SystemFileSystem());

  // The dialog opens for `drawingPath` (empty: none chosen): the world file
  // beside it, if any, fills the table, and the system its .prj names, if
  // one of the list, is chosen; a table kept from before for the same
  // drawing stays. Nothing, or what was wrong with the world file.
  std::optional<TFormMessage> Open(const std::string& drawingPath);

  const std::vector<TControlRow>& Rows() const { return rows_; }
  void AddRow();
  void RemoveRow(std::size_t row);
  void SetCell(std::size_t row, TControlColumn column, std::string text);
  void SetRows(std::vector<TControlRow> rows) { rows_ = std::move(rows); }

  const std::vector<TFormChoice>& MapSystems() const { return mapSystems_; }
  // A new list; the system chosen stays where it is among them.
  void SetMapSystems(std::vector<TFormChoice> mapSystems);
  int MapSystemIndex() const { return mapSystem_; }
  void SetMapSystem(int index);
  // Chooses the system named `name`, if it is one of the list.
  bool ChooseMapSystem(const std::string& name);
  const TFormChoice& MapSystem() const;

  // The fit of the complete rows, with two or more of them.
  TControlFitShown Fit() const;

  // "Save as world file": NAME.wld beside the drawing from one or two
  // points, and NAME.prj for the map system; what became of it.
  TFormMessage SaveWorldFile() const;

  // Why OK cannot take the table; empty where it can.
  std::string Refusal() const;
  // The points of the complete rows, for the run.
  std::vector<TControlPoint> Points() const;

 private:
  std::vector<TFormChoice> mapSystems_;
  bool projFound_;
  TFileSystem& fileSystem_;
  std::string drawingPath_;  // the drawing the table was opened for
  std::vector<TControlRow> rows_;
  int mapSystem_ = 0;
};

}  // namespace vectrail
