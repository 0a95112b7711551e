// INSERT (and MINSERT, an INSERT with columns and rows): the block's
// groups are read again in place of the drawing's, each copy under its
// placement, without recursion: a stack of copies, innermost last.
#include <utility>

#include "dxf/curve_readers.h"
#include "dxf/extraction.h"
#include "dxf/geometry/block_placement.h"

namespace vectrail::extraction {

bool TExtraction::CountExpanded(std::size_t amount) {
  if (copies_.Count(amount)) return true;
  if (!expansionFailed_) {
    failure_ = Fail(TExtractOutcome::TooManyBlockVertices);
    failure_->BlockName = copies_.OutermostName();
    expansionFailed_ = true;
  }
  return false;
}

TEntityEnd TExtraction::ReadInsert() {
  TInsertGroups read;
  const TEntityEnd end = ReadInsertGroups(Source(), common_, read);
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
  if (!StartCopies(*block, std::move(placements), DecodedLayer(), DrawnColour(),
                   ByLayerColour()))
    return TEntityEnd::Failed;
  // The next group read is the block's first; the one that ended the INSERT
  // is taken up again after the last copy.
  return TEntityEnd::Finished;
}

bool TExtraction::StartCopies(const TBlockDefinition& block, std::vector<TAffine> placements,
                              std::string layer, TDrawnColour byBlock,
                              TDrawnColour layerColour) {
  if (copies_.IsCopying(block)) {
    failure_ = Fail(TExtractOutcome::SelfInsertingBlock);
    failure_->BlockName = block.Name;
    expansionFailed_ = true;
    return false;
  }
  if (!CountExpanded(placements.size())) return false;
  copies_.Start(block, std::move(placements), std::move(layer), byBlock, layerColour);
  source_ = &copies_.Innermost();
  return true;
}

TEntityEnd TExtraction::EndCopy() {
  if (copies_.EndCopy()) return TEntityEnd::Finished;
  // The source around stands where it was left: at the group that ended
  // the INSERT.
  source_ = copies_.IsEmpty() ? static_cast<TGroupSource*>(&drawing_) : &copies_.Innermost();
  return TEntityEnd::AtNextEntity;
}

}  // namespace vectrail::extraction
