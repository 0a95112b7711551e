// How the writers carry a drawing's vertices to WGS84: longitude (X) and
// latitude (Y) in degrees, a block of vertices at a time.
#pragma once

#include <type_traits>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "geodesy/coordinate.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/prepared_transformation.h"

namespace vectrail {

inline constexpr std::string_view kGaussKruegerSystem = "GK";

// A transformation that shifts the datum by a grid holds a PROJ context of
// its own, which one thread at a time may use: each copy opens its own, so a
// thread that transforms in parallel works on a copy, taken while no other
// thread uses the original.
class TTransformation {
 public:
  using TPointFunction = std::function<TCoordinate(const TCoordinate&)>;

  // Gauss-Krüger grid with the strip number in the easting.
  TTransformation();
  explicit TTransformation(TPreparedTransformation prepared);
  // Any function of one point, called for every vertex.
  template <typename Function>
    requires std::is_invocable_r_v<TCoordinate, Function, const TCoordinate&>
  TTransformation(Function function) : function_(std::move(function)) {}

  // Each result prints, at the writers' nine decimals, as the coordinate
  // transformation's own result does; NaN where a point has no position.
  void TransformBlock(const TCoordinate* points, TCoordinate* results, std::size_t count) const;

 private:
  std::optional<TPreparedTransformation> prepared_;
  TPointFunction function_;
};

// The transformation from the named coordinate system with the datum shift
// chosen, or nothing when the name is not one the coordinate transformation
// knows or the datum shift does not apply to it (DatumShiftAppliesTo).
// Raises TMissingGridFile when the datum shift's grid cannot be opened.
std::optional<TTransformation> TransformationFrom(
    std::string_view systemName, TDatumShift datumShift = TDatumShift::Helmert);

// Gauss-Krüger grid with the strip number in the easting, to WGS84.
TCoordinate TransformGaussKrueger(const TCoordinate& point);

}  // namespace vectrail
