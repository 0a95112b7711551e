// The Convert action: one drawing read and written as one GPX or OSM file,
// with its progress and outcome told to the front end that runs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/control_placing.h"
#include "conversion/stated_system.h"
#include "core/drawing.h"
#include "core/entity_kind.h"
#include "core/file_system.h"
#include "core/io_error.h"
#include "dxf/dxf_host.h"
#include "dxf/entity_reader.h"
#include "geodesy/coordinate_system.h"
#include "geodesy/no_position_reason.h"
#include "geodesy/ntv2_grid_shift.h"
#include "geodesy/number_pattern.h"
#include "geodesy/proj_crs_transform.h"
#include "geodesy/similarity_fit.h"
#include "geodesy/system_choice.h"

namespace vectrail {

enum class TOutputFormat { Gpx, Osm, Kml, GeoJson };

// The statuses tell residuals and the tolerance in millimetres: a smaller
// tolerance would read as nought.
inline constexpr double kLeastControlToleranceMetres = 0.001;

struct TConversionOptions {
  TOutputFormat Format = TOutputFormat::Gpx;
  bool NameTag = false;         // OSM: every way tagged with its layer name
  bool InvertVertices = false;  // every entity's vertices last first
  bool Join = false;            // OSM: vertices at the same position share one node
  // The drawing's coordinate system, or `auto`, with the datum shift to WGS84.
  TSystemChoice System;
  bool Curves = false;   // arcs, circles, ellipses and splines as points on the curve
  bool Blocks = false;   // block references expanded into their entities
  bool Points = false;   // POINT entities as GPX waypoints or OSM nodes
  bool Texts = false;    // TEXT and MTEXT as points named by their text
  bool Heights = false;  // GPX: every point with its vertex's Z as height; OSM has none
  // How far a curve's points may let the line between them stray from it.
  double ToleranceMetres = 0.05;
  // Control points given by hand; none: the world file beside the drawing
  // places it, where there is one.
  std::vector<TControlPoint> ControlPoints;
  // Where those came from, as a status names them after "The control points":
  // "of the control file pts.csv", "given with --control"; empty: "given by hand".
  std::string ControlSource;
  // How far a control point may lie from the fit, in map metres; at least
  // kLeastControlToleranceMetres.
  double ControlToleranceMetres = 0.1;
};

// What the job needs of the front end (a window, the command line, a test)
// while it runs, besides the reader's status line, group-code messages and
// requests to stop (TDxfHost), which end the run writing nothing.
// The outcome comes back as a value, for the front end to put into words.
class TConversionHost : public TDxfHost {
 public:
  // Handles what the front end has pending, once, so that the status text
  // shows before the work starts.
  virtual void ProcessPendingEvents() = 0;

  // The share of the input read so far, 1 to 100, told each time it grows
  // by a percent or more while the drawing is read. Not told for an input
  // of unknown size (a pipe). A front end that shows no progress ignores it.
  virtual void ReportProgress(int /*percent*/) {}
};

// What became of a run.
enum class TConversionOutcome {
  Converted,
  Refused,  // the drawing's system or a vertex, the datum shift's grid or PROJ, the same file
  Failed,   // a file could not be opened, read, created or written
  Stopped,  // the user declined to go on after a group-code error, or stopped the run
  ReaderFailed,  // the drawing is no DXF the reader can take
};

// Why a run wrote nothing though its files were there.
enum class TRefusalReason {
  NoSystem,                // `auto`: local numbers, the first vertex's named
  UndecidedZone,           // `auto`: UTM eastings without the zone number
  MixedSystems,            // `auto`: a vertex of another form than the first
  WithoutPosition,         // a vertex with no position in the system
  OutsideGrid,             // a vertex outside the datum shift's grid
  DatumShiftDoesNotApply,  // `auto` found a system that takes no grid
  SameFile,                // the output file is the input file
  MissingGrid,             // the grid of the datum shift, or PROJ, is not there
  UnusableGeodata,         // `auto`: the drawing's GEODATA places it in no usable system
  UnusablePrj,             // `auto`: the .prj beside it names no usable system
  Contradiction,           // `auto`: the .prj and the GEODATA name different systems
  TwoGeodata,   // `auto`: two GEODATA objects, at FirstLine and Line, place it differently
  MissingProj,  // PROJ, for a system that it places, is not there
  Control,      // the control points place the drawing nowhere: ControlFault says why
};

struct TRefusal {
  TRefusalReason Reason = TRefusalReason::NoSystem;
  // The vertex refused: its drawing line (0: not known) and its numbers as
  // drawn, and why the transformation gave it no position.
  std::int32_t Line = 0;
  TVertex Numbers;
  TNoPositionReason NoPosition = TNoPositionReason::OutsideArea;
  // `auto`: the first vertex's form (of local numbers: Degrees only where
  // every vertex fits degrees), and its line.
  TVertexPattern First;
  std::int32_t FirstLine = 0;
  // WithoutPosition: the system the vertex has no position in, by its name.
  std::optional<TCoordinateSystem> System;
  std::string SystemName;
  // WithoutPosition, of a drawing placed by control points or its GEODATA:
  // by what ("the control points of plan.wld"; empty: not placed) and where
  // on the map grid they put the vertex.
  std::string PlacedBy;
  TVertex Placed;
  TDatumShift DatumShift = TDatumShift::Helmert;
  std::optional<TMissingGridFile> MissingGrid;
  std::optional<TMissingProj> MissingProj;
  // UnusableGeodata, UnusablePrj: why, after "it"; Contradiction: what
  // each names. The .prj by its file name.
  std::string Detail;
  std::string PrjFile;
  std::string GeodataLabel, PrjLabel;
  // Control: the world file by name (empty: points given by hand), the
  // line of its fault, the point beyond the tolerance and its residual.
  TControlFault ControlFault = TControlFault::None;
  std::string WorldFile;
  std::string PointName;
  double Residual = 0.0;
  double ControlTolerance = 0.0;
  std::string ControlSource;  // of the points given by hand (TConversionOptions)
  double Scale = 0.0;         // ScaleOutOfRange: the fit's
};

struct TConversionResult {
  bool Converted = false;
  TConversionOutcome Outcome = TConversionOutcome::Failed;
  std::string OutputFileName;
  // Converted: the entities written, and those left out, by kind; with
  // `auto`, the form of number the system was found by.
  TEntityCounts Counts;
  TEntityCounts NotConverted;
  TEntityLines NotConvertedLines;  // where the first of a kind left out stands
  std::optional<TVertexPattern> Found;
  // `auto`: the system the drawing stated, by its GEODATA or its .prj.
  std::optional<TStatedSystem> Stated;
  // A system chosen by hand: the GEODATA and the .prj (by file name) that
  // were there and not used.
  bool GeodataNotUsed = false;
  std::string PrjNotUsed;
  // The world file beside the drawing, not used: control points were given
  // by hand.
  std::string WorldFileNotUsed;
  TRefusal Refusal;
  // Failed: the file that could not be opened, read, created or written (or
  // moved into place), and which of these four it was.
  std::optional<TIoError> IoError;
  std::string_view FailedAction;
  // Stopped, ReaderFailed: where and why the reader ended, and for an
  // LWPOLYLINE error the status the reader showed itself.
  TExtractResult Extract;
  std::string ReaderStatus;
};

// The output file: the input's file name with the format's extension, in
// `outputDir`.
std::string OutputFileNameFor(std::string_view inputFileName, std::string_view outputDir,
                              TOutputFormat format);

// Converts the drawing. The host is told "Converting..." and the reader's
// statuses, progress and questions while it runs; the outcome comes back
// in the result, for the front end to put into words (ResultStatus). The
// output file is only replaced when the run succeeds, and then by a
// complete file that is on the device. Files are read and written through
// `fileSystem`.
TConversionResult RunConversion(const std::string& inputFileName, const std::string& outputDir,
                                const TConversionOptions& options, TConversionHost& host,
                                TFileSystem& fileSystem = SystemFileSystem());

}  // namespace vectrail
