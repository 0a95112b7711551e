// The two scalar types the transformation's steps are instantiated for, as
// a type list for typed tests that run one table in both.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "geodesy/extended.h"

namespace vectrail {

using TransformScalars = ::testing::Types<Extended, double>;

struct TransformScalarName {
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, Extended> ? "Extended" : "Double";
  }
};

}  // namespace vectrail
