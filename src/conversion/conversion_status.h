// The status texts of a conversion run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_job.h"
#include "conversion/status_words.h"
#include "core/io_error.h"
#include "dxf/entity_reader.h"
#include "geodesy/coordinate_system.h"
#include "geodesy/no_position_reason.h"
#include "geodesy/ntv2_grid_shift.h"
#include "geodesy/number_pattern.h"
#include "geodesy/proj_crs_transform.h"
#include "writers/entity_formatter.h"

namespace vectrail {

inline constexpr std::string_view kConvertingStatus = "Converting...";

// The status a run ends with, in the words of the front end that ran it:
// "Ready. ..." with the counts, or why not. `inputFileName` as the run was
// given it.
std::string ResultStatus(const TConversionResult& result, std::string_view inputFileName,
                         const TStatusWords& words);

// How many entities of one kind, named as the drawing names it ("ARC").
struct TEntityTally {
  std::string_view Name;
  std::int32_t Count = 0;
  std::string_view Plural = {};  // none: the name with an "s"
  // The drawing line of the first one, named after them; 0: none.
  std::int32_t Line = 0;
};

// "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted." and, when either
// list counts anything, ", and 12 ARCs, 1 POINT" after "converted" and
// "; not converted: 45 SPLINEs" before the full stop; a tally with its line
// "1 TEXT without its position (line 12)", "2 ... (the first at line 12)". Kinds counted 0 are
// left out; the lists keep their order.
// `foundSystem`: the system `auto` found (FoundSystemWords), named after
// the full stop; empty for none.
std::string ReadyStatus(std::int32_t polylineCount, std::int32_t lwPolylineCount,
                        std::int32_t lineCount,
                        std::span<const TEntityTally> alsoConverted = {},
                        std::span<const TEntityTally> notConverted = {},
                        std::string_view foundSystem = {});

// The kinds beside the three, in the order of kEntityKinds, for either list
// of the Ready status: what was converted (ARC, CIRCLE, ELLIPSE, SPLINE,
// POINT) or what was left out (those, INSERT, mesh, LINE without its
// coordinates). A kind never converted counts 0, and so stays out.
// `lines`: where the first of a kind stands, for the kinds that name it.
std::vector<TEntityTally> KindTallies(const TEntityCounts& counts,
                                      const TEntityLines& lines = {});

// The grid of the datum shift cannot be opened, for want of PROJ or of the
// grid file: what to install, or on Windows where PROJ and the grid belong.
std::string MissingGridFileStatus(TDatumShift datumShift, const TMissingGridFile& missing);

// PROJ cannot place the system it was asked to: its library is missing
// (what to install, or on Windows where PROJ belongs), or it finds no way
// from the system to WGS84.
std::string MissingProjStatus(const TMissingProj& missing);

std::string SameFileStatus(std::string_view outputFileName);

// Why the extraction did not reach the end of the ENTITIES section. Empty
// for an LWPOLYLINE error, whose text the reader has shown itself.
std::string ExtractFailureStatus(const TExtractResult& result, std::string_view inputFileName);

// A vertex (`x`, `y`) that has no position in the coordinate system (outside
// its area or its zone's eastings, or none at all), named by the drawing
// line where its coordinates begin (0: not known), with the system its form
// tells where that is another one. A vertex that `placedBy` (control points,
// a GEODATA) moved to `placed` before the system is told with both, and
// what to check.
std::string VertexWithoutPositionStatus(std::string_view inputFileName, std::int32_t lineNumber,
                                        double x, double y, std::string_view systemName,
                                        const TCoordinateSystem& system,
                                        TNoPositionReason reason, const TStatusWords& words,
                                        std::string_view placedBy = {},
                                        const TVertex& placed = {});

// `auto` and the drawing's first vertex: local coordinates (of no form at
// all, or small enough for degrees, which `auto` takes no numbers for; the
// degrees are named where `form` is Degrees), or UTM without the zone,
// where only the user can choose.
std::string NoSystemStatus(std::string_view inputFileName, std::int32_t lineNumber, double x,
                           double y, const TVertexPattern& form, const TStatusWords& words);
std::string UndecidedZoneStatus(std::string_view inputFileName, std::int32_t lineNumber,
                                double x, double y, const TStatusWords& words);

// `auto`: a vertex (`x`, `y`, of `form`) of another form than the first
// vertex's.
std::string MixedSystemsStatus(std::string_view inputFileName, std::int32_t firstLine,
                               const TVertexPattern& firstForm, std::int32_t lineNumber,
                               double x, double y, const TVertexPattern& form);

// `auto` found a system on WGS84, which takes no grid.
std::string DatumShiftDoesNotApplyStatus(std::string_view inputFileName,
                                         const TVertexPattern& found, TDatumShift datumShift);

// A vertex outside the area of the datum shift's grid, named as in
// VertexWithoutPositionStatus.
std::string OutsideGridStatus(std::string_view inputFileName, std::int32_t lineNumber,
                              TDatumShift datumShift);

// `action` is what failed: "open", "read", "create" or "write".
std::string IoErrorStatus(std::string_view action, const TIoError& error);

}  // namespace vectrail
