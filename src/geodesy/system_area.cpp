/*
 * Words an area for messages, turning its centre and half-width back into west and east edges.
 */
#include "geodesy/system_area.h"

#include <cstdio>

namespace vectrail {
namespace {

// "16° E", "3° W", "0°".
std::string Degrees(double value, char positive, char negative) {
  char text[32];
  // Zero takes no letter; negative zero compares equal and lands here too.
  if (value == 0.0) return "0°";
  std::snprintf(text, sizeof text, "%g° %c", std::fabs(value),
                value < 0.0 ? negative : positive);
  return text;
}

}  // namespace

std::string AreaText(const TSystemArea& area) {
  if (area == kEverywhere) return "anywhere";
  double west = area.CentralLongitude - area.HalfWidth;
  double east = area.CentralLongitude + area.HalfWidth;
  // UTM zone 60 spans 168 to 186, so its east edge reads 174° W.
  if (west < -180.0) west += 360.0;
  if (east > 180.0) east -= 360.0;
  return Degrees(west, 'E', 'W') + " to " + Degrees(east, 'E', 'W') + ", " +
         Degrees(area.South, 'N', 'S') + " to " + Degrees(area.North, 'N', 'S');
}

}  // namespace vectrail
