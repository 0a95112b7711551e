// The kinds of entity the reader meets, one row each: what it hands over,
// and what it counts as left out. The status lists kinds in this order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vectrail {

enum class TEntityKind : std::uint8_t {
  Polyline,
  LwPolyline,
  Line,
  // Curves as points on the curve, and a POINT as its one vertex.
  Arc,
  Circle,
  Ellipse,
  Spline,
  Insert,  // INSERT and MINSERT, never handed over
  Point,
  Mesh,                    // POLYLINE polygon and polyface meshes, never handed over
  LineWithoutCoordinates,  // lacks one of groups 10, 20, 11, 21; never handed over
};

struct TEntityKindRow {
  TEntityKind Kind;
  std::string_view Name;    // as the status names one ("ARC")
  std::string_view Plural;  // and more than one
};

inline constexpr std::array kEntityKinds{
    TEntityKindRow{TEntityKind::Polyline, "POLYLINE", "POLYLINEs"},
    TEntityKindRow{TEntityKind::LwPolyline, "LWPOLYLINE", "LWPOLYLINEs"},
    TEntityKindRow{TEntityKind::Line, "LINE", "LINEs"},
    TEntityKindRow{TEntityKind::Arc, "ARC", "ARCs"},
    TEntityKindRow{TEntityKind::Circle, "CIRCLE", "CIRCLEs"},
    TEntityKindRow{TEntityKind::Ellipse, "ELLIPSE", "ELLIPSEs"},
    TEntityKindRow{TEntityKind::Spline, "SPLINE", "SPLINEs"},
    TEntityKindRow{TEntityKind::Insert, "INSERT", "INSERTs"},
    TEntityKindRow{TEntityKind::Point, "POINT", "POINTs"},
    TEntityKindRow{TEntityKind::Mesh, "mesh", "meshes"},
    TEntityKindRow{TEntityKind::LineWithoutCoordinates, "LINE without its coordinates",
                   "LINEs without their coordinates"},
};

inline constexpr std::size_t kEntityKindCount = kEntityKinds.size();

constexpr std::size_t IndexOf(TEntityKind kind) noexcept {
  return static_cast<std::size_t>(kind);
}

// Each row sits at its kind's place, so that a kind finds its row directly.
static_assert([] {
  for (std::size_t i = 0; i < kEntityKindCount; ++i)
    if (IndexOf(kEntityKinds[i].Kind) != i) return false;
  return true;
}());

constexpr const TEntityKindRow& RowOf(TEntityKind kind) noexcept {
  return kEntityKinds[IndexOf(kind)];
}

// How many entities of each kind: written, or left out. Read by kind, or
// by name where the code speaks of one kind.
struct TEntityCounts {
  std::int32_t Polylines = 0;
  std::int32_t LwPolylines = 0;
  std::int32_t Lines = 0;
  std::int32_t Arcs = 0;
  std::int32_t Circles = 0;
  std::int32_t Ellipses = 0;
  std::int32_t Splines = 0;
  std::int32_t Inserts = 0;
  std::int32_t Points = 0;
  std::int32_t Meshes = 0;
  std::int32_t LinesWithoutCoordinates = 0;

  std::int32_t& operator[](TEntityKind kind) noexcept;
  std::int32_t operator[](TEntityKind kind) const noexcept;

  TEntityCounts& operator+=(const TEntityCounts& other) noexcept {
    for (const TEntityKindRow& row : kEntityKinds) (*this)[row.Kind] += other[row.Kind];
    return *this;
  }

  bool Any() const noexcept {
    for (const TEntityKindRow& row : kEntityKinds)
      if ((*this)[row.Kind] > 0) return true;
    return false;
  }

  friend bool operator==(const TEntityCounts&, const TEntityCounts&) = default;
};

// The count of each kind, at the kind's place.
inline constexpr std::array<std::int32_t TEntityCounts::*, kEntityKindCount> kCountOfKind{
    &TEntityCounts::Polylines,
    &TEntityCounts::LwPolylines,
    &TEntityCounts::Lines,
    &TEntityCounts::Arcs,
    &TEntityCounts::Circles,
    &TEntityCounts::Ellipses,
    &TEntityCounts::Splines,
    &TEntityCounts::Inserts,
    &TEntityCounts::Points,
    &TEntityCounts::Meshes,
    &TEntityCounts::LinesWithoutCoordinates};

inline std::int32_t& TEntityCounts::operator[](TEntityKind kind) noexcept {
  return this->*kCountOfKind[IndexOf(kind)];
}

inline std::int32_t TEntityCounts::operator[](TEntityKind kind) const noexcept {
  return this->*kCountOfKind[IndexOf(kind)];
}

}  // namespace vectrail
