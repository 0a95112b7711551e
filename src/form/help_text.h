// What Help shows: what the program reads and writes, and its options.
#pragma once

#include <string>

#include "core/banner.h"

namespace vectrail {

// Twenty-four lines, each ended by a line end, the last one too.
inline std::string HelpText() {
  // Adjacent literals are merged by the compiler before + is applied, so everything after the
  // banner is one literal, appended once. The banner is made a std::string first because + needs a
  // string on one side. Nothing is put between merged pieces: one that breaks off inside a
  // sentence must carry the space itself, as "SECTION " before "ENTITIES" does, or two words run
  // together. Only "\n" ends a line, so the breaks in the source do not show in the result, and a
  // new paragraph needs an empty "\n" of its own. Each call builds the string anew.
  return "Program " + std::string(kProgramBanner) +
         " (vectrail@example.org)\n"
         "\n"
         "Reads the POLYLINE, LWPOLYLINE and LINE entities of the SECTION "
         "ENTITIES from an DXF File\n"
         "(Gauss Krueger Coordinates including strip number, UTM or Swiss grid: "
         "Automatic finds which from the numbers, the drawing's GEODATA or a .prj "
         "file beside it; local drawings are refused. Or choose the coordinate "
         "system: degrees, or any EPSG code under Other)\n"
         "\n"
         "Writes a GPX File, one track per POLYLINE/LWPOLYLINE/LINE(Readable "
         "by JOSM)\n"
         "or an OSM File, one way per POLYLINE/LWPOLYLINE/LINE\n"
         "or a KML File (Google Earth), one placemark per POLYLINE/LWPOLYLINE/LINE "
         "in its drawing colour, a folder per layer\n"
         "or a GeoJSON File (web maps, QGIS), one feature per "
         "POLYLINE/LWPOLYLINE/LINE with its layer and colour\n"
         "\n"
         "Without line work options ARCs, CIRCLEs, ELLIPSEs, SPLINEs, BLOCKs "
         "(INSERT) and POINTs are not converted, curved polyline segments are "
         "straight; the status line counts what was left out. Polygon meshes "
         "are never converted.\n"
         "\n"
         "Line work options:\n"
         "Arcs, circles, splines: each ARC, CIRCLE, ELLIPSE and SPLINE "
         "becomes a track/way too, its points within 0.05 m of the curve, "
         "curved polyline segments as well. A circle's track is closed.\n"
         "Blocks (INSERT): the entities of every inserted BLOCK are converted "
         "where the INSERT places them.\n"
         "Points (waypoints/nodes): each POINT becomes a GPX waypoint "
         "(before the tracks), an OSM node or a KML/GeoJSON point.\n"
         "Heights (GPX): every point of a GPX, KML or GeoJSON file gets the Z "
         "of the drawing as height (OSM has no heights).\n"
         "Texts (waypoints/nodes): each TEXT and MTEXT becomes a point "
         "named by its text.\n"
         "\n"
         "OSM options:\n"
         "if the first checkbox is checked, the generated OSM ways will get "
         "the name of their dxf layer as name tag.\n"
         "if the second checkbox is checked, the order of the generated ways "
         "will be inverted.\n"
         "OSM ways: if Join ways at shared nodes is checked, vertices at the same "
         "position are one node, so that lines that meet are connected in JOSM.\n"
         "\n"
         "\n";
}

}  // namespace vectrail
