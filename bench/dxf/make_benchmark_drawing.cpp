// Writes a benchmark drawing: make_benchmark_drawing PATH MINIMUM_VERTICES.
// Prints what it wrote as key=value lines for scripts.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string_view>

#include "benchmark_drawing.h"

int main(int argc, char** argv) {
  std::size_t minimumVertices = 0;
  // The count of arguments is tested first, so argv[2] is read only when it exists. Text that does
  // not start with a number, or a number too large for size_t, ends in the usage message.
  if (argc != 3 ||
      std::from_chars(argv[2], argv[2] + std::string_view(argv[2]).size(), minimumVertices)
              .ec != std::errc()) {
    std::fprintf(stderr, "usage: make_benchmark_drawing PATH MINIMUM_VERTICES\n");
    return 2;
  }
  try {
    const vectrail::bench::TBenchmarkDrawing drawing =
        vectrail::bench::WriteBenchmarkDrawing(argv[1], minimumVertices);
    std::printf("bytes=%ju\nentities=%zu\nclosed=%zu\nvertices=%zu\npassed_over=%zu\n",
                drawing.Bytes, drawing.Entities, drawing.ClosedEntities, drawing.Vertices,
                drawing.PassedOver);
  } catch (const std::exception& error) {
    // Scripts can tell the cases apart: 1 for a drawing that could not be written, 2 for wrong
    // arguments.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
