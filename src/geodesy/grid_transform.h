// A point of a system on Bessel 1841 (GK, BesselGeo) to WGS84 longitude and
// latitude in degrees, with the datum shifted by an NTv2 grid instead of the
// seven parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geodesy/coordinate.h"
#include "geodesy/ntv2_grid_shift.h"
#include "geodesy/tm_grid.h"

namespace vectrail {

class TGridTransformation {
 public:
  // Nothing when the system is unknown or not on Bessel 1841. Raises
  // TMissingGridFile when the grid cannot be opened.
  static std::optional<TGridTransformation> For(std::string_view systemName,
                                                const std::string& gridFile);

  // NaN in both values for a point without a position: outside the grid's
  // area, or far outside any strip.
  TCoordinate operator()(const TCoordinate& point);

 private:
  TGridTransformation(bool isGeographic, TNtv2GridShift shift);

  bool isGeographic_;
  TTransverseMercatorQuantities bessel_;
  TNtv2GridShift shift_;
};

}  // namespace vectrail
