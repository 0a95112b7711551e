// What a drawing says of its own coordinate system: a GEODATA object in it
// (a local grid placed in a system), or NAME.prj beside NAME.dxf (the WKT
// that GIS programs write). Under `auto` it places the drawing; with a
// system chosen by hand it is not used, and the status says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/file_system.h"
#include "geodesy/coordinate_system.h"
#include "geodesy/local_grid.h"
#include "geodesy/system_choice.h"

namespace vectrail {

// Chosen: the system chosen by hand, with control points placing the drawing.
enum class TStatementSource { Geodata, Prj, Chosen };

// How well control points placed the drawing: their number, the RMS of
// their residuals and the largest, in map metres, and whose it is.
struct TControlSummary {
  std::size_t Count = 0;
  double Rms = 0.0;
  double Worst = 0.0;
  std::string WorstName;
};

struct TStatedSystem {
  TCoordinateSystem System;  // with the run's datum shift
  std::optional<TLocalGrid> LocalGrid;
  std::string Label;  // as -s would name it: "UTM32", "EPSG:27700"
  std::string Words;  // as the Ready status names it: "UTM zone 32", "EPSG:27700"
  TStatementSource Source = TStatementSource::Geodata;
  std::string PrjFile;  // Prj: the file's name
  // Placed by control points: by a world file or given by hand.
  std::optional<TControlSummary> Control;
};

enum class TStatementFault {
  None,
  UnusableGeodata,  // Detail says why
  UnusablePrj,      // Detail says why
  Contradiction,    // the .prj and the GEODATA name different systems
  TwoGeodata,       // two GEODATA objects that place the drawing differently
};

struct TStatement {
  std::optional<TStatedSystem> Stated;  // `auto` only
  bool HasGeodata = false;
  // The drawing's head gave no sign of a GEODATA, and it was not searched.
  bool GeodataSkipped = false;
  std::int32_t GeodataLine = 0, OtherGeodataLine = 0;  // TwoGeodata: where each stands
  std::string PrjFile;  // the .prj beside the drawing, by name; empty: none
  TStatementFault Fault = TStatementFault::None;
  std::string Detail;
  std::string GeodataLabel, PrjLabel;  // Contradiction: what each names
};

// Searches the drawing for its GEODATA and looks for its .prj. Under `auto`
// the statement places the drawing, or its fault refuses it; with a system
// chosen by hand only what was found is told. Raises TIoError when the
// drawing or its .prj cannot be read. `wholeFile`: the drawing is searched
// whatever its head says.
TStatement ReadStatement(const std::string& inputFileName, const TSystemChoice& choice,
                         TFileSystem& fileSystem = SystemFileSystem(), bool wholeFile = false);

}  // namespace vectrail
