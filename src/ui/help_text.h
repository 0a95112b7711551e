// What Help shows: what the program reads and writes, and its options.
#pragma once

#include <string>

#include "core/banner.h"

namespace vectrail {

// Fifteen lines, each ended by a line end, the last one too.
inline std::string HelpText() {
  return "Program " + std::string(kProgramBanner) +
         " (vectrail@example.org)\n"
         "\n"
         "Reads the POLYLINE, LWPOLYLINE and LINE entities of the SECTION "
         "ENTITIES from an DXF File\n"
         "(Gauss Krueger Coordinates including strip number)\n"
         "\n"
         "Writes a GPX File, one track per POLYLINE/LWPOLYLINE/LINE(Readable "
         "by JOSM)\n"
         "or an OSM File, one way per POLYLINE/LWPOLYLINE/LINE\n"
         "\n"
         "BLOCKs, POINTS etc. are not converted until now.\n"
         "\n"
         "OSM options:\n"
         "if the first checkbox is checked, the generated OSM ways will get "
         "the name of their dxf layer as name tag.\n"
         "if the second checkbox is checked, the order of the generated ways "
         "will be inverted.\n"
         "\n"
         "\n";
}

}  // namespace vectrail
