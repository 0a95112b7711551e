// Control points as users write them: a CAD world file beside the drawing
// (NAME.wld: per line a drawing point and its map point, "x,y X,Y"), a CSV
// file with the header name,x,y,X,Y, and "x,y=X,Y" given by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geodesy/similarity_fit.h"

namespace vectrail {

struct TControlPointsRead {
  std::vector<TControlPoint> Points;
  std::int32_t ErrorLine = 0;  // the line of the error; 0: none
  std::string Error;           // what is wrong there; empty: read
};

// One or two lines, each four numbers with blanks or commas between them;
// blank lines are passed over. The points are named by their line, "line 2".
TControlPointsRead ParseWorldFile(std::string_view text);

// The most points a control file holds: a fit of more serves no survey,
// and the cap keeps what such a file costs small.
inline constexpr std::size_t kMaxControlPoints = 100000;

// A header line naming the columns name (optional), x, y, X and Y in any
// order, then a line per point, at most kMaxControlPoints of them; without
// a name column the points are named by their number, "point 3".
TControlPointsRead ParseControlCsv(std::string_view text);

// A count as statuses write it: "100,000".
std::string GroupedCount(std::size_t count);

// "x,y=X,Y"; blanks around the numbers allowed. Named `name`.
TControlPointsRead ParseControlPair(std::string_view text, std::string name);

}  // namespace vectrail
