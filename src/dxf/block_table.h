// The block definitions of a drawing's BLOCKS section, kept for the INSERTs
// of the ENTITIES section that comes after it: of each entity only the
// groups that the reader uses, to be read again as if from the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/geometry/vector3.h"
#include "dxf/group_reader.h"

namespace vectrail {

struct TBlockDefinition {
  std::string Name;  // as written
  TVector3 BasePoint;
  // The kept groups of the block's entities, ended by a group 0 ENDBLK, and
  // the drawing line of each group's value.
  std::vector<TItem> Groups;
  std::vector<std::int32_t> Lines;

  void Keep(const TItem& group, std::int32_t line);
};

class TBlockTable {
 public:
  // Whether a group with `code` is kept in a block definition.
  static bool IsKept(std::int32_t code) noexcept;

  // The first definition of a name counts; block names are compared without
  // regard to case, as CAD programs do.
  void Add(TBlockDefinition&& block);
  // Null when there is none of that name.
  const TBlockDefinition* Find(std::string_view name) const;

 private:
  // Keyed by the name in capitals; a node's address never changes.
  std::unordered_map<std::string, TBlockDefinition> byName_;
};

}  // namespace vectrail
