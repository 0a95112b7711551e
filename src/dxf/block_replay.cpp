#include "dxf/block_replay.h"

#include <algorithm>

namespace vectrail::extraction {

bool TBlockReplay::Next() {
  // Every kept block ends with its group 0 ENDBLK, where each copy ends.
  const std::size_t at = std::min(position_, block_->Groups.size() - 1);
  group_ = &block_->Groups[at];
  line_ = block_->Lines[at];
  position_ = at + 1;
  return true;
}

bool TBlockReplay::NextCopy() noexcept {
  if (++placementIndex_ >= placements_.size()) return false;
  position_ = 0;
  return true;
}

}  // namespace vectrail::extraction
