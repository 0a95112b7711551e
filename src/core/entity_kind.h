// The kinds of entity the reader meets, one row each: what it hands over,
// and what it counts as left out. The status lists kinds in this order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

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
  SurveyPoint,             // an INSERT with attributes, as a point
  Mesh,                    // POLYLINE polygon and polyface meshes, and MESH; never handed over
  LineWithoutCoordinates,  // lacks one of groups 10, 20, 11, 21; never handed over
  // Kinds that lack the groups of their position (10 and 20): never handed
  // over, and never placed at an invented 0/0.
  PointWithoutPosition,
  InsertWithoutPosition,  // neither its block's copies nor its survey point
  ArcWithoutCentre,
  CircleWithoutCentre,
  EllipseWithoutCentre,
  TextWithoutPosition,
  MTextWithoutPosition,
  // Texts as points at their insertion point.
  Text,
  MText,
  // Kinds without line work, never handed over.
  Hatch,
  Solid,
  Face3d,
  Dimension,
  Trace,
  Leader,
  MultiLeader,
  MLine,
  Ray,
  XLine,
  Image,
  Solid3d,
  Region,
  Body,
  Tolerance,
  Wipeout,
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
    TEntityKindRow{TEntityKind::SurveyPoint, "survey point", "survey points"},
    TEntityKindRow{TEntityKind::Mesh, "mesh", "meshes"},
    TEntityKindRow{TEntityKind::LineWithoutCoordinates, "LINE without its coordinates",
                   "LINEs without their coordinates"},
    TEntityKindRow{TEntityKind::PointWithoutPosition, "POINT without its position",
                   "POINTs without their position"},
    TEntityKindRow{TEntityKind::InsertWithoutPosition, "INSERT without its position",
                   "INSERTs without their position"},
    TEntityKindRow{TEntityKind::ArcWithoutCentre, "ARC without its centre",
                   "ARCs without their centre"},
    TEntityKindRow{TEntityKind::CircleWithoutCentre, "CIRCLE without its centre",
                   "CIRCLEs without their centre"},
    TEntityKindRow{TEntityKind::EllipseWithoutCentre, "ELLIPSE without its centre",
                   "ELLIPSEs without their centre"},
    TEntityKindRow{TEntityKind::TextWithoutPosition, "TEXT without its position",
                   "TEXTs without their position"},
    TEntityKindRow{TEntityKind::MTextWithoutPosition, "MTEXT without its position",
                   "MTEXTs without their position"},
    TEntityKindRow{TEntityKind::Text, "TEXT", "TEXTs"},
    TEntityKindRow{TEntityKind::MText, "MTEXT", "MTEXTs"},
    TEntityKindRow{TEntityKind::Hatch, "HATCH", "HATCHes"},
    TEntityKindRow{TEntityKind::Solid, "SOLID", "SOLIDs"},
    TEntityKindRow{TEntityKind::Face3d, "3DFACE", "3DFACEs"},
    TEntityKindRow{TEntityKind::Dimension, "DIMENSION", "DIMENSIONs"},
    TEntityKindRow{TEntityKind::Trace, "TRACE", "TRACEs"},
    TEntityKindRow{TEntityKind::Leader, "LEADER", "LEADERs"},
    TEntityKindRow{TEntityKind::MultiLeader, "MULTILEADER", "MULTILEADERs"},
    TEntityKindRow{TEntityKind::MLine, "MLINE", "MLINEs"},
    TEntityKindRow{TEntityKind::Ray, "RAY", "RAYs"},
    TEntityKindRow{TEntityKind::XLine, "XLINE", "XLINEs"},
    TEntityKindRow{TEntityKind::Image, "IMAGE", "IMAGEs"},
    TEntityKindRow{TEntityKind::Solid3d, "3DSOLID", "3DSOLIDs"},
    TEntityKindRow{TEntityKind::Region, "REGION", "REGIONs"},
    TEntityKindRow{TEntityKind::Body, "BODY", "BODYs"},
    TEntityKindRow{TEntityKind::Tolerance, "TOLERANCE", "TOLERANCEs"},
    TEntityKindRow{TEntityKind::Wipeout, "WIPEOUT", "WIPEOUTs"},
};

// The DXF names of the kinds that are only counted as not converted: the
// status's row name is the DXF name, but MESH is counted with the meshes.
inline constexpr std::pair<std::string_view, TEntityKind> kCountedOnlyKinds[] = {
    {"MESH", TEntityKind::Mesh},           {"HATCH", TEntityKind::Hatch},
    {"SOLID", TEntityKind::Solid},         {"3DFACE", TEntityKind::Face3d},
    {"DIMENSION", TEntityKind::Dimension}, {"TRACE", TEntityKind::Trace},
    {"LEADER", TEntityKind::Leader},       {"MULTILEADER", TEntityKind::MultiLeader},
    {"MLINE", TEntityKind::MLine},         {"RAY", TEntityKind::Ray},
    {"XLINE", TEntityKind::XLine},         {"IMAGE", TEntityKind::Image},
    {"3DSOLID", TEntityKind::Solid3d},     {"REGION", TEntityKind::Region},
    {"BODY", TEntityKind::Body},           {"TOLERANCE", TEntityKind::Tolerance},
    {"WIPEOUT", TEntityKind::Wipeout},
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

// How many entities of each kind: written, or left out, at the kind's place.
struct TEntityCounts {
  std::array<std::int32_t, kEntityKindCount> ByKind{};

  TEntityCounts() = default;
  // Only the kinds named, the others 0: {{TEntityKind::Arc, 3}}.
  TEntityCounts(std::initializer_list<std::pair<TEntityKind, std::int32_t>> counts) noexcept {
    for (const auto& [kind, count] : counts) (*this)[kind] = count;
  }

  std::int32_t& operator[](TEntityKind kind) noexcept { return ByKind[IndexOf(kind)]; }
  std::int32_t operator[](TEntityKind kind) const noexcept { return ByKind[IndexOf(kind)]; }

  TEntityCounts& operator+=(const TEntityCounts& other) noexcept {
    for (std::size_t i = 0; i < kEntityKindCount; ++i) ByKind[i] += other.ByKind[i];
    return *this;
  }

  bool Any() const noexcept {
    for (const std::int32_t count : ByKind)
      if (count > 0) return true;
    return false;
  }

  friend bool operator==(const TEntityCounts&, const TEntityCounts&) = default;
};

// The drawing line of the first entity of each kind counted, where the
// status names it (the kinds without their position or coordinates); 0
// for none.
struct TEntityLines {
  std::array<std::int32_t, kEntityKindCount> ByKind{};

  std::int32_t operator[](TEntityKind kind) const noexcept { return ByKind[IndexOf(kind)]; }
  // Keeps the first line noted of each kind.
  void Note(TEntityKind kind, std::int32_t line) noexcept {
    std::int32_t& first = ByKind[IndexOf(kind)];
    if (first == 0) first = line;
  }

  friend bool operator==(const TEntityLines&, const TEntityLines&) = default;
};

}  // namespace vectrail
