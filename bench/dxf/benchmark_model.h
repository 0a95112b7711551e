// The benchmark drawing read into a drawing model, for the benchmarks of
// what comes after the reader.
#pragma once

#include <cstddef>

#include "core/drawing.h"

namespace vectrail::bench {

// Read once, on first use.
const TPolylines& BenchmarkModel(std::size_t minimumVertices);

std::size_t VertexCount(const TPolylines& polylines);

}  // namespace vectrail::bench
