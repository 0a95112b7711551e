/*
 * Replays stored block groups as if they were read from the drawing, with nested copies kept as a
 * stack. Start pushes a block with its placements, Next walks its groups, and EndCopy rewinds for
 * the next placement or pops the block.
 */
#include "dxf/block_replay.h"

#include <algorithm>

#include "dxf/entity_reader.h"

namespace vectrail::extraction {

bool TBlockReplay::Next() {
  // Every kept block ends with its group 0 ENDBLK, where each copy ends.
  const std::size_t at = std::min(position_, block_->Groups.size() - 1);
  group_ = &block_->Groups[at];
  line_ = block_->Lines[at];
  position_ = at + 1;
  return true;
}

// After the last copy the index is past the placements, so Placement must not be called again;
// EndCopy pops the entry at once.
bool TBlockReplay::NextCopy() noexcept {
  if (++placementIndex_ >= placements_.size()) return false;
  position_ = 0;
  return true;
}

bool TBlockCopies::IsCopying(const TBlockDefinition& block) const noexcept {
  return std::any_of(copies_.begin(), copies_.end(),
                     [&](const TBlockReplay& copy) { return &copy.Block() == &block; });
}

void TBlockCopies::Start(const TBlockDefinition& block, std::vector<TAffine> placements,
                         std::string layer, TDrawnColour byBlock, TDrawnColour layerColour) {
  // Done before emplace_back, which may reallocate copies_ and leave `outer` dangling.
  if (const TAffine* outer = Placement()) {
    for (TAffine& placement : placements) placement = *outer * placement;
  }
  copies_.emplace_back(block, std::move(placements), std::move(layer), byBlock, layerColour);
}

bool TBlockCopies::EndCopy() {
  if (copies_.back().NextCopy()) return true;
  copies_.pop_back();
  return false;
}

// The total runs on across all copies and is not reduced when one ends.
bool TBlockCopies::Count(std::size_t amount) noexcept {
  expanded_ += static_cast<std::int64_t>(amount);
  return expanded_ <= kMaxExpandedVertices;
}

}  // namespace vectrail::extraction
