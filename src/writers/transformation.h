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
#include "geodesy/prepared_transformation.h"

namespace vectrail {

inline constexpr std::string_view kGaussKruegerSystem = "GK";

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

// The transformation from the named coordinate system, or nothing when the
// name is not one the coordinate transformation knows.
std::optional<TTransformation> TransformationFrom(std::string_view systemName);

// Gauss-Krüger grid with the strip number in the easting, to WGS84.
TCoordinate TransformGaussKrueger(const TCoordinate& point);

}  // namespace vectrail
