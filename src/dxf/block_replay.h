// The kept groups of a block definition, read again for an INSERT once per
// placement (MINSERT: per cell) in place of the drawing's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dxf/block_table.h"
#include "dxf/geometry/affine.h"
#include "dxf/group_source.h"

namespace vectrail::extraction {

class TBlockReplay final : public TGroupSource {
 public:
  // `layer`: what the block's entities on layer "0" take, decoded;
  // `byBlock` the INSERT's colour, `layerColour` its layer's.
  TBlockReplay(const TBlockDefinition& block, std::vector<TAffine> placements,
               std::string layer, TDrawnColour byBlock = {}, TDrawnColour layerColour = {})
      : block_(&block),
        placements_(std::move(placements)),
        layer_(std::move(layer)),
        byBlock_(byBlock),
        layerColour_(layerColour) {}

  // Never false: past its end the block repeats its closing ENDBLK.
  bool Next() override;

  // The next copy from the block's first group; false after the last.
  bool NextCopy() noexcept;

  const TBlockDefinition& Block() const noexcept { return *block_; }
  const TAffine& Placement() const noexcept { return placements_[placementIndex_]; }
  const std::string& Layer() const noexcept { return layer_; }
  TDrawnColour ByBlock() const noexcept { return byBlock_; }
  TDrawnColour LayerColour() const noexcept { return layerColour_; }

 private:
  const TBlockDefinition* block_;
  std::size_t position_ = 0;  // of the next group in block_->Groups
  std::vector<TAffine> placements_;
  std::size_t placementIndex_ = 0;
  std::string layer_;
  TDrawnColour byBlock_;
  TDrawnColour layerColour_;
};

// The copies being replayed, innermost last, and the count of the vertices
// and entities they have given.
class TBlockCopies {
 public:
  bool IsEmpty() const noexcept { return copies_.empty(); }
  TBlockReplay& Innermost() noexcept { return copies_.back(); }
  const TBlockReplay& Innermost() const noexcept { return copies_.back(); }
  // The innermost copy's placement in the drawing; null outside a copy.
  const TAffine* Placement() const noexcept {
    return copies_.empty() ? nullptr : &copies_.back().Placement();
  }
  // The block that the INSERT in the drawing's own groups copies; empty
  // outside a copy.
  std::string OutermostName() const {
    return copies_.empty() ? std::string() : copies_.front().Block().Name;
  }
  bool IsCopying(const TBlockDefinition& block) const noexcept;

  // Starts the copies of `block`, their placements given within the
  // innermost copy.
  void Start(const TBlockDefinition& block, std::vector<TAffine> placements, std::string layer,
             TDrawnColour byBlock = {}, TDrawnColour layerColour = {});
  // At the end of the innermost copy: true when another copy of the block
  // follows, else the copy is left for the groups around it.
  bool EndCopy();

  // Counts `amount` more vertices or entities; false beyond
  // kMaxExpandedVertices.
  bool Count(std::size_t amount) noexcept;

 private:
  std::vector<TBlockReplay> copies_;
  std::int64_t expanded_ = 0;
};

}  // namespace vectrail::extraction
