// The command line of vectrail-cli: options and drawings, or why they are
// not usable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_job.h"

namespace vectrail {

inline constexpr std::string_view kUsage =
    "vectrail-cli [OPTIONS] DRAWING.dxf...\n"
    "  -f, --format FORMAT    output format: gpx (default), osm, kml or geojson\n"
    "  -o, --output-dir DIR   directory for the output files (default: each "
    "drawing's own directory)\n"
    "  -n, --name-tag         OSM: tag every way with its layer name\n"
    "  --join                 OSM: vertices written at the same position are one node, "
    "shared by the ways that meet there (no way names a node twice in a row); a point with "
    "tags is that node only where it comes first, else a node of its own\n"
    "  -i, --invert           write every line's vertices in reverse order\n"
    "  -s, --system NAME      coordinate system of the drawing, in any letter case: auto "
    "(default: found from the drawing's numbers), GK, BesselGeo, UTM<zone 1-60> such as "
    "UTM32, CH1903, WGSGeo,\n"
    "                         or its EPSG code: EPSG:31466, 31467, 31468, 31469 "
    "(GK), 4314 (BesselGeo), 258NN for NN 28 to 38 and 326NN for NN 01 to 60 (UTM<NN>), "
    "4326 (WGSGeo), 21781 (CH1903),\n"
    "                         or any other EPSG code PROJ knows, of a projected or "
    "geographic system, such as EPSG:27700, placed by PROJ\n"
    "  -d, --datum-shift NAME GK and BesselGeo (given or found by auto) to WGS84: "
    "helmert (default, seven parameters) or BETA2007 (the official grid of "
    "Germany, from proj-data)\n"
    "  --curves               also convert ARC, CIRCLE, ELLIPSE and SPLINE entities, as "
    "points on the curve\n"
    "  --tolerance METRES     how far a converted curve may stray from the drawn one "
    "(default 0.05)\n"
    "  --blocks               also convert the entities of every block reference (INSERT)\n"
    "  --points               convert POINT entities: GPX waypoints, OSM nodes (named by "
    "layer with -n), KML and GeoJSON points; and INSERTs with attributes as survey points "
    "named by their first attribute\n"
    "  --texts                convert TEXT and MTEXT entities: points named by their text\n"
    "  --heights              GPX, KML, GeoJSON: give every point its height from the "
    "drawing's Z, in the drawing's units (no effect on OSM)\n"
    "  --control x,y=X,Y      a control point: a drawing point and its map point in the "
    "system chosen with -s (repeatable); two or more place a local drawing, fitted by "
    "least squares from three on\n"
    "  --control-file FILE    control points from a CSV file with the header "
    "name,x,y,X,Y\n"
    "  --control-tolerance METRES  how far a control point may lie from the fit "
    "(default 0.1, at least 0.001); without control points, NAME.wld beside NAME.dxf (a CAD "
    "world file, "
    "with NAME.prj or -s) places the drawing\n"
    "  -h, --help; --version  (the program banner, then the version and the license)\n";

struct TCommandLine {
  TConversionOptions Conversion;
  std::optional<std::string> OutputDir;  // none: each drawing's directory
  std::vector<std::string> Drawings;
  std::vector<std::string> ControlFiles;  // as given, read into Conversion already
  bool ShowHelp = false;
  bool ShowVersion = false;
};

struct TCommandLineParse {
  std::optional<TCommandLine> CommandLine;
  std::string Error;  // one line, when CommandLine is empty
};

// Reads the arguments that follow the program name. Short options may be
// bundled ("-ni") and take their value attached or as the next argument;
// long ones take it after "=" or as the next argument; "--" ends the options.
TCommandLineParse ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace vectrail
