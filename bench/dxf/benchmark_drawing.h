// A large generated drawing for the extraction benchmark, written to a
// temporary file that is removed again when the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vectrail::bench {

struct TBenchmarkDrawing {
  std::string Path;
  std::uintmax_t Bytes = 0;
  std::size_t Entities = 0;  // POLYLINE, LWPOLYLINE and LINE
  std::size_t Vertices = 0;
};

// The drawing, generated on first use: at least `minimumVertices` vertices
// in LWPOLYLINEs, POLYLINEs and LINEs, written as AutoCAD writes R2000
// (right-aligned group codes, CR LF, handles, subclass markers), with other
// entities between them and Gauss-Krueger coordinates in millimetres.
const TBenchmarkDrawing& BenchmarkDrawing(std::size_t minimumVertices);

}  // namespace vectrail::bench
