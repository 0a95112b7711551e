// The smallest drawing the front ends' tests convert: one Gauss-Krüger LINE
// on layer Roads, and the status it gives.
#pragma once

namespace vectrail::testing {

inline constexpr const char* kLineDrawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nRoads\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n"
    "0\nENDSEC\n0\nEOF\n";
// The same with a malformed code line, line 5, in front of the LINE.
inline constexpr const char* kDrawingWithBadCode =
    "0\nSECTION\n2\nENTITIES\nseven\n"
    "0\nLINE\n8\nRoads\n10\n3500000\n20\n5500000\n11\n3450000\n21\n5500000\n"
    "0\nENDSEC\n0\nEOF\n";
inline constexpr const char* kReadyOneLine =
    "Ready. 0/0/1 POLYLINEs/LWPOLYLINEs/LINEs converted.";
// The LINE without the Y of its end point (group 21): nothing to convert,
// and the status says what was left out, and where.
inline constexpr const char* kLineWithoutCoordinatesDrawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nRoads\n10\n3500000\n20\n5500000\n11\n3450000\n"
    "0\nENDSEC\n0\nEOF\n";
inline constexpr const char* kReadyLineWithoutCoordinates =
    "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 1 LINE without its "
    "coordinates (line 6).";

}  // namespace vectrail::testing
