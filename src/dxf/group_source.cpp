/*
 * Interprets single groups by their code for the entity readers. The Take methods and
 * TakeCoordinate share one contract: store the value and return true if the code is theirs,
 * otherwise change nothing and return false, so that callers can chain them. ScanEntity relies on
 * this to hand on just the groups that TCommonGroups declines.
 */
#include "dxf/group_source.h"

#include "dxf/number_parsing.h"

namespace vectrail::extraction {

namespace {

constexpr std::int32_t kYOffset = 10;  // from a point's X code to its Y code
constexpr std::int32_t kZOffset = 20;

}  // namespace

double TGroupSource::Coordinate() const { return ParseDxfCoordinate(Group().Value); }
std::int32_t TGroupSource::Integer() const { return ParseDxfInteger(Group().Value).Value; }

// A layer turned off has its colour negative; a colour out of range is
// taken as by layer.
bool TCommonGroups::Take(const TGroupSource& groups) {
  switch (groups.Group().Code) {
    case kLayerCode: Layer = groups.Group().Value; return true;
    case kColourCode: {
      std::int32_t index = groups.Integer();
      if (index < 0) index = -index;
      // For example, -7 is stored as 7, and 300 becomes 256, by layer.
      Colour = index <= kByLayer ? static_cast<std::int16_t>(index) : kByLayer;
      return true;
    }
    // The mask keeps the low 24 bits, so a stored colour can never equal -1, the mark for none.
    case kTrueColourCode: TrueColour = groups.Integer() & 0xFFFFFF; return true;
    case kPaperSpaceCode: PaperSpace = groups.Integer() == 1; return true;
    default: return false;
  }
}

bool TExtrusionGroups::Take(const TItem& group) {
  switch (group.Code) {
    case kExtrusionXCode: Value.X = ParseDxfCoordinate(group.Value); return true;
    case kExtrusionYCode: Value.Y = ParseDxfCoordinate(group.Value); return true;
    case kExtrusionZCode: Value.Z = ParseDxfCoordinate(group.Value); return true;
    default: return false;
  }
}

bool TakeCoordinate(std::int32_t code, std::int32_t xCode, double value, TVector3& point) {
  if (code == xCode)
    point.X = value;
  else if (code == xCode + kYOffset)
    point.Y = value;
  else if (code == xCode + kZOffset)
    point.Z = value;
  else
    return false;
  return true;
}

}  // namespace vectrail::extraction
