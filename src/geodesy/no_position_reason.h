// Why the transformation gives a point no position.
#pragma once

namespace vectrail {

enum class TNoPositionReason {
  OutsideArea,          // the system's area (TCoordinateSystem::Area)
  OutsideGrid,          // the datum shift's grid, though within the system's area
  BeyondPole,           // a latitude past 90°
  NoSuchStrip,          // Gauss-Krüger: an easting whose strip number no meridian has
  NoSuchZone,           // UTM: an easting that completes to no zone or another one
  OutsideZoneEastings,  // UTM, Gauss-Krüger: the easting within its zone or strip
                        // (zone_eastings.h), though within the area
  NotANumber,           // a coordinate that is not finite
  OtherPattern,         // numbers of another pattern than the one required (`auto`)
};

}  // namespace vectrail
