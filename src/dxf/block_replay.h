// The kept groups of a block definition, read again for an INSERT once per
// placement (MINSERT: per cell) in place of the drawing's.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dxf/block_table.h"
#include "dxf/geometry/affine.h"
#include "dxf/group_source.h"

namespace vectrail::extraction {

class TBlockReplay final : public TGroupSource {
 public:
  // `layer`: what the block's entities on layer "0" take, decoded.
  TBlockReplay(const TBlockDefinition& block, std::vector<TAffine> placements,
               std::string layer)
      : block_(&block), placements_(std::move(placements)), layer_(std::move(layer)) {}

  // Never false: past its end the block repeats its closing ENDBLK.
  bool Next() override;

  // The next copy from the block's first group; false after the last.
  bool NextCopy() noexcept;

  const TBlockDefinition& Block() const noexcept { return *block_; }
  const TAffine& Placement() const noexcept { return placements_[placementIndex_]; }
  const std::string& Layer() const noexcept { return layer_; }

 private:
  const TBlockDefinition* block_;
  std::size_t position_ = 0;  // of the next group in block_->Groups
  std::vector<TAffine> placements_;
  std::size_t placementIndex_ = 0;
  std::string layer_;
};

}  // namespace vectrail::extraction
