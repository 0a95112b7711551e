// The drawing model that passes from the DXF reader to the writers: the
// line entities of the drawing with their vertices, as the drawing gives them.
#pragma once

#include <string>
#include <vector>

namespace vectrail {

struct TVertex {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
};

struct TPolyline {
  std::string Kind;  // "P" POLYLINE, "LW" LWPOLYLINE, "L" LINE
  bool Closed = false;
  std::string Layer;  // UTF-8
  std::vector<TVertex> Vertices;
};

inline constexpr const char* kKindPolyline = "P";
inline constexpr const char* kKindLwPolyline = "LW";
inline constexpr const char* kKindLine = "L";

// The ordered list of entities of one drawing; replacing it releases the
// previous one with everything it owns.
using TPolylines = std::vector<TPolyline>;

}  // namespace vectrail
