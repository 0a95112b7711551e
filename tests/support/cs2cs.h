// PROJ's cs2cs as the outside reference for positions: grid points of an
// EPSG system to WGS84, as PROJ itself chooses the operation.
#pragma once

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace vectrail::testing {

struct TPoint {
  double X, Y;
};

// The first two numbers of each line cs2cs writes for `input` (a point a
// line) with `arguments` before the input file; nothing for a point it
// gives no position ("*").
inline std::vector<std::optional<std::pair<double, double>>> RunCs2csOver(
    const std::string& arguments, const std::string& input) {
  const TempDir dir;
  const std::string path = dir.Write("points.txt", input);
  const std::string command = "cs2cs " + arguments + " " + path;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::optional<std::pair<double, double>>> results;
  char line[256];
  while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    double first = 0.0, second = 0.0;
    if (std::sscanf(line, "%lf %lf", &first, &second) == 2)
      results.emplace_back(std::pair{first, second});
    else
      results.emplace_back(std::nullopt);
  }
  return results;
}

// cs2cs FROM EPSG:4326 over the points, given in FROM's axis order:
// longitude and latitude, degrees; points without a position left out.
inline std::vector<TPoint> RunCs2cs(const std::string& from,
                                    const std::vector<TPoint>& points) {
  std::ostringstream input;
  input.precision(6);
  input << std::fixed;
  for (const TPoint& point : points) input << point.X << ' ' << point.Y << '\n';
  std::vector<TPoint> results;
  for (const auto& result : RunCs2csOver("-d 12 " + from + " EPSG:4326", input.str()))
    if (result) results.push_back({result->second, result->first});  // latitude first
  return results;
}

// The track points of a GPX file: longitude and latitude.
inline std::vector<TPoint> TrackPoints(const std::string& gpx) {
  const std::regex point(R"re(<trkpt lat=" *([^"]*)" lon=" *([^"]*)")re");
  std::vector<TPoint> points;
  for (std::sregex_iterator match(gpx.begin(), gpx.end(), point), end; match != end; ++match)
    points.push_back({std::stod((*match)[2].str()), std::stod((*match)[1].str())});
  return points;
}

// Metres between two nearby positions (a sphere of the mean Earth radius;
// far better than a millimetre at the distances compared).
inline double Metres(const TPoint& a, const TPoint& b) {
  constexpr double kRadius = 6371000.0;
  constexpr double kRadian = 3.14159265358979323846 / 180.0;
  const double east = (a.X - b.X) * kRadian * std::cos(a.Y * kRadian) * kRadius;
  const double north = (a.Y - b.Y) * kRadian * kRadius;
  return std::hypot(east, north);
}

}  // namespace vectrail::testing
