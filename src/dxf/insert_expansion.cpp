// INSERT (and MINSERT, an INSERT with columns and rows): the block's
// groups are read again in place of the drawing's, each copy under its
// placement, without recursion: a stack of copies, innermost last.
#include <utility>

#include "dxf/curve_readers.h"
#include "dxf/extraction.h"
#include "dxf/geometry/block_placement.h"

namespace vectrail::extraction {

const TAffine* TExtraction::Placement() const noexcept {
  if (copies_.empty()) return nullptr;
  const TBlockCopy& copy = copies_.back();
  return &copy.Placements[copy.PlacementIndex];
}

bool TExtraction::CountExpanded(std::size_t amount) {
  expanded_ += static_cast<std::int64_t>(amount);
  if (expanded_ <= kMaxExpandedVertices) return true;
  if (!expansionFailed_) {
    failure_ = Fail(TExtractOutcome::TooManyBlockVertices);
    failure_.BlockName = copies_.empty() ? std::string() : copies_.front().Block->Name;
    expansionFailed_ = true;
  }
  return false;
}

TEntityEnd TExtraction::ReadInsert() {
  TInsertGroups read;
  const TEntityEnd end = ReadInsertGroups(*this, layer_, read);
  if (end == TEntityEnd::Failed) return end;
  TInsert& insert = read.Insert;
  const TBlockDefinition* const block = blocks_.Find(read.BlockName);
  std::vector<TAffine> placements;
  if (block != nullptr) {
    insert.BasePoint = block->BasePoint;
    placements = PlacementsOf(insert);
  }
  if (placements.empty()) {
    ++notConverted_[TEntityKind::Insert];
    return end;
  }
  if (!StartCopies(*block, std::move(placements), DecodedLayer())) return TEntityEnd::Failed;
  // The next group read is the block's first; the one that ended the INSERT
  // is taken up again after the last copy.
  return TEntityEnd::Finished;
}

bool TExtraction::StartCopies(const TBlockDefinition& block, std::vector<TAffine> placements,
                              const std::string& layer) {
  for (const TBlockCopy& copy : copies_) {
    if (copy.Block == &block) {
      failure_ = Fail(TExtractOutcome::SelfInsertingBlock);
      failure_.BlockName = block.Name;
      expansionFailed_ = true;
      return false;
    }
  }
  if (!CountExpanded(placements.size())) return false;
  if (const TAffine* outer = Placement()) {
    for (TAffine& placement : placements) placement = *outer * placement;
  }
  copies_.push_back({&block, 0, std::move(placements), 0, layer});
  return true;
}

TEntityEnd TExtraction::EndCopy() {
  TBlockCopy& copy = copies_.back();
  if (++copy.PlacementIndex < copy.Placements.size()) {
    copy.Position = 0;
    return TEntityEnd::Finished;
  }
  copies_.pop_back();
  if (copies_.empty()) {
    group_ = &reader_.CurrentGroup();
    line_ = reader_.LineNumber();
  } else {
    const TBlockCopy& outer = copies_.back();
    group_ = &outer.Block->Groups[outer.Position - 1];
    line_ = outer.Block->Lines[outer.Position - 1];
  }
  return TEntityEnd::AtNextEntity;
}

}  // namespace vectrail::extraction
