// What the writer tests share: a transformation that answers fixed results
// for the vertices a test names, so output can be compared byte for byte,
// and the three counts a writer returns.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "writers/transformation.h"

namespace vectrail::testing {

// Polylines, LwPolylines, Lines; -1 until the writer sets them.
struct TCounts {
  std::int32_t Polylines = -1, LwPolylines = -1, Lines = -1;

  bool operator==(const TCounts&) const = default;
};

inline void PrintTo(const TCounts& counts, std::ostream* out) {
  *out << counts.Polylines << '/' << counts.LwPolylines << '/' << counts.Lines;
}

struct TSupposedResult {
  TCoordinate Vertex;  // grid easting, northing
  TCoordinate Wgs;     // longitude, latitude
};

inline TTransformation SupposedTransformation(
    std::vector<TSupposedResult> results) {
  return [results = std::move(results)](const TCoordinate& point) {
    for (const TSupposedResult& result : results)
      if (result.Vertex.X == point.X && result.Vertex.Y == point.Y)
        return result.Wgs;
    ADD_FAILURE() << "unexpected vertex " << static_cast<double>(point.X)
                  << ", " << static_cast<double>(point.Y);
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    return TCoordinate{nan, nan};
  };
}

// The worked example: two vertices supposed to lie at (52.5 N, 9.75 E) and
// (52.25 N, 10.125 E).
inline TTransformation WorkedExampleTransformation() {
  return SupposedTransformation({{{3500000, 5800000}, {9.75L, 52.5L}},
                                 {{3520000, 5790000}, {10.125L, 52.25L}}});
}

inline TPolyline WorkedExampleLine() {
  return TPolyline{kKindLine, false, "Strasse",
                   {{3500000, 5800000, 0}, {3520000, 5790000, 0}}};
}

}  // namespace vectrail::testing
