// Where an entity's groups come from: the drawing, or a block being
// replayed for an INSERT. The readers of single entities see only this.
#pragma once

#include <cstdint>
#include <string>

#include "dxf/geometry/vector3.h"
#include "dxf/group_reader.h"

namespace vectrail::extraction {

inline constexpr std::int32_t kEntityCode = 0;
inline constexpr std::int32_t kNameCode = 2;
inline constexpr std::int32_t kLayerCode = 8;
inline constexpr std::int32_t kFirstXCode = 10;
inline constexpr std::int32_t kFirstYCode = 20;
inline constexpr std::int32_t kZCode = 30;
inline constexpr std::int32_t kSecondXCode = 11;
inline constexpr std::int32_t kSecondYCode = 21;
inline constexpr std::int32_t kSecondZCode = 31;
inline constexpr std::int32_t kExtrusionXCode = 210;
inline constexpr std::int32_t kExtrusionYCode = 220;
inline constexpr std::int32_t kExtrusionZCode = 230;

// How the reading of one entity ended.
enum class TEntityEnd {
  Finished,      // the entity scan reads on with a new group
  AtNextEntity,  // the current group (code 0) starts the next entity
  Failed,        // the extraction ends; its result is set
};

// Only the reading is virtual: the current group is asked for far more
// often than the next one is read.
class TGroupSource {
 public:
  virtual ~TGroupSource() = default;
  // Reads the next group. False when the reading has to end there: at the
  // end of the input or when the host stopped it; the result is set.
  virtual bool Next() = 0;
  const TItem& Group() const noexcept { return *group_; }
  // The line of the current group's value.
  std::int32_t Line() const noexcept { return line_; }

  bool IsEntityStart() const noexcept { return Group().Code == kEntityCode; }
  double Coordinate() const;
  std::int32_t Integer() const;

 protected:
  const TItem* group_ = nullptr;
  std::int32_t line_ = 0;
};

inline constexpr std::int32_t kColourCode = 62;
inline constexpr std::int32_t kTrueColourCode = 420;
inline constexpr std::int32_t kPaperSpaceCode = 67;
inline constexpr std::int16_t kByBlock = 0;
inline constexpr std::int16_t kByLayer = 256;

// The groups of every entity that say how and where it is drawn: its
// layer and its colour, as written, and whether it is on the layout sheet.
struct TCommonGroups {
  std::string Layer;               // group 8
  std::int16_t Colour = kByLayer;  // group 62, a colour index
  std::int32_t TrueColour = -1;    // group 420, 0xRRGGBB; -1 for none
  // Group 67 is 1: drawn in paper space (a title block, a frame), at the
  // sheet's coordinates rather than the map's.
  bool PaperSpace = false;

  void Clear() {
    Layer.clear();
    Colour = kByLayer;
    TrueColour = -1;
    PaperSpace = false;
  }
  // True when the group was one of them.
  bool Take(const TGroupSource& groups);
};

// An entity's colour as the drawing shows it: by layer and by block
// resolved.
struct TDrawnColour {
  std::int16_t Colour = 7;       // a colour index, 1 to 255
  std::int32_t TrueColour = -1;  // 0xRRGGBB, wins over Colour; -1 for none
};

// Groups 210, 220, 230 as they come.
struct TExtrusionGroups {
  TVector3 Value = kDefaultExtrusion;
  static constexpr TVector3 kDefaultExtrusion{0.0, 0.0, 1.0};

  // True when the group was one of the three.
  bool Take(const TItem& group);
  bool IsDefault() const noexcept { return Value == kDefaultExtrusion; }
};

// Reads the entity's groups up to the next entity, its layer and colour
// into `common`, `take` given the code of each other. Ends at the next
// entity, or Failed.
template <typename TTake>
TEntityEnd ScanEntity(TGroupSource& groups, TCommonGroups& common, TTake&& take) {
  common.Clear();
  for (;;) {
    if (!groups.Next()) return TEntityEnd::Failed;
    if (groups.IsEntityStart()) return TEntityEnd::AtNextEntity;
    if (!common.Take(groups)) take(groups.Group().Code);
  }
}

// Sets the coordinate of `point` that `code` names, `xCode` naming its X
// (Y and Z follow 10 and 20 codes later); false for another code.
bool TakeCoordinate(std::int32_t code, std::int32_t xCode, double value, TVector3& point);

}  // namespace vectrail::extraction
