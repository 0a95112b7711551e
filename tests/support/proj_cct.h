// PROJ's cct as an independent oracle for coordinates: it runs a pipeline of
// operations with PROJ's own algorithms over many points at once.
#pragma once

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geodesy/coordinate.h"
#include "support/temp_dir.h"

namespace vectrail::testing {

struct TLonLat {
  Extended Longitude, Latitude;
};

// Runs cct over the points (height 0, time 0) and returns its longitudes and
// latitudes in degrees, one per point; fewer when cct fails.
inline std::vector<TLonLat> RunCct(const std::string& operation,
                                   const std::vector<TCoordinate>& points) {
  const TempDir dir;
  std::ostringstream input;
  input.precision(3);
  input << std::fixed;
  for (const TCoordinate& point : points)
    input << static_cast<double>(point.X) << ' ' << static_cast<double>(point.Y) << " 0 0\n";
  const std::string path = dir.Write("points.txt", input.str());

  const std::string command = "cct -d 12 " + operation + " " + path;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<TLonLat> results;
  if (!pipe) return results;
  char line[256];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    double longitude = 0.0;
    double latitude = 0.0;
    if (std::sscanf(line, "%lf %lf", &longitude, &latitude) == 2)
      results.push_back({longitude, latitude});
  }
  return results;
}

// Gauss-Krüger strip `strip` (central meridian 3 · strip degrees, the strip
// number in the easting's millions) on Bessel 1841 to WGS84, with the
// DHDN-to-WGS84 parameters of EPSG transformation 1673.
inline std::string GaussKruegerPipeline(int strip) {
  return "+proj=pipeline +step +inv +proj=tmerc +ellps=bessel +lon_0=" +
         std::to_string(3 * strip) + " +x_0=" + std::to_string(strip * 1000000L + 500000L) +
         " +k=1 +step +proj=cart +ellps=bessel"
         " +step +proj=helmert +x=582 +y=105 +z=414 +rx=1.04 +ry=0.35 +rz=-3.08 +s=8.3"
         " +convention=position_vector +step +inv +proj=cart +ellps=WGS84";
}

}  // namespace vectrail::testing
