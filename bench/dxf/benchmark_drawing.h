// Large generated drawings for the benchmarks and the comparison with GDAL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vectrail::bench {

struct TBenchmarkDrawing {
  std::string Path;
  std::uintmax_t Bytes = 0;
  std::size_t Entities = 0;        // POLYLINE, LWPOLYLINE and LINE
  std::size_t ClosedEntities = 0;  // of those, the closed ones
  std::size_t Vertices = 0;
  std::size_t PassedOver = 0;  // TEXT entities, which no writer takes
};

// Writes a drawing of at least `minimumVertices` vertices to `path`, the same
// bytes for the same count: rounds of one LWPOLYLINE of 60 vertices (every
// second one closed), one closed 3D POLYLINE of 25 VERTEX entities and its
// SEQEND, five LINEs and a TEXT, on four layers with umlauts (Windows-1252),
// written as AutoCAD writes R2000 (right-aligned group codes, CR LF, handles,
// subclass markers). Gauss-Krueger strip 3, coordinates in millimetres, a
// walk of a few metres a vertex.
TBenchmarkDrawing WriteBenchmarkDrawing(const std::string& path, std::size_t minimumVertices);

// That drawing in a temporary file, generated on first use and removed
// again when the program ends.
const TBenchmarkDrawing& BenchmarkDrawing(std::size_t minimumVertices);

}  // namespace vectrail::bench
