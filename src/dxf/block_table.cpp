/*
 * Stores the groups of each block definition and finds a definition again by its name. A
 * definition is filled through Keep, moved into the table by Add and looked up by Find, which
 * builds its key with the same capitals as Add.
 */
#include "dxf/block_table.h"

#include <utility>

namespace vectrail {

namespace {

// Changes only the bytes a to z, so "Door_1" becomes "DOOR_1", while letters outside ASCII still
// differ by case.
std::string InCapitals(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

}  // namespace

// Both lists grow together, so that an index into Groups also gives the line in Lines.
void TBlockDefinition::Keep(const TItem& group, std::int32_t line) {
  Groups.push_back(group);
  Lines.push_back(line);
}

bool TBlockTable::IsKept(std::int32_t code) noexcept {
  switch (code) {
    case 0:
    case 2:
    case 8:  // entity, block name, layer
    case 62:
    case 420:  // colour index, true colour
    case 10:
    case 11:
    case 12:
    case 13:  // points, tangents
    case 20:
    case 21:
    case 22:
    case 23:
    case 30:
    case 31:
    case 32:
    case 33:
    case 38:
    case 40:
    case 41:
    case 42:
    case 43:  // elevation, radii, scales, bulge
    case 44:
    case 45:
    case 50:
    case 51:  // spacing, angles
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:  // flags, counts, degree
    case 90:
    case 210:
    case 220:
    case 230:  // vertex count, extrusion
      return true;
    default: return false;
  }
}

void TBlockTable::Add(TBlockDefinition&& block) {
  std::string key = InCapitals(block.Name);
  // try_emplace leaves an entry that is already there as it is, which makes the first definition
  // win.
  byName_.try_emplace(std::move(key), std::move(block));
}

const TBlockDefinition* TBlockTable::Find(std::string_view name) const {
  const auto found = byName_.find(InCapitals(name));
  return found == byName_.end() ? nullptr : &found->second;
}

}  // namespace vectrail
