// The short codes that the tests' descriptions and the fixture records give
// each kind of entity handed over ("L" for a LINE).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/entity_kind.h"

namespace vectrail::testing {

inline constexpr std::pair<TEntityKind, std::string_view> kKindCodes[] = {
    {TEntityKind::Polyline, "P"}, {TEntityKind::LwPolyline, "LW"}, {TEntityKind::Line, "L"},
    {TEntityKind::Arc, "A"},      {TEntityKind::Circle, "C"},      {TEntityKind::Ellipse, "E"},
    {TEntityKind::Spline, "S"},   {TEntityKind::Point, "PT"},
};

inline std::string KindCode(TEntityKind kind) {
  for (const auto& [known, code] : kKindCodes)
    if (known == kind) return std::string(code);
  return "?";
}

inline TEntityKind KindOfCode(std::string_view code) {
  for (const auto& [kind, known] : kKindCodes)
    if (known == code) return kind;
  throw std::runtime_error("unknown kind code: " + std::string(code));
}

}  // namespace vectrail::testing
