// INSERT (and MINSERT, an INSERT with columns and rows): the block's
// groups are read again in place of the drawing's, each copy under its
// placement, without recursion: a stack of copies, innermost last.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf/curve_readers.h"
#include "dxf/extraction.h"
#include "dxf/geometry/block_placement.h"
#include "dxf/geometry/ocs.h"

namespace vectrail::extraction {

namespace {

constexpr std::string_view kAttribute = "ATTRIB";
constexpr std::int32_t kTextCode = 1;  // an ATTRIB's value; its group 2 is the tag

}  // namespace

bool TExtraction::CountExpanded(std::size_t amount) {
  if (copies_.Count(amount)) return true;
  if (!expansionFailed_) {
    failure_ = Fail(TExtractOutcome::TooManyBlockVertices);
    failure_->BlockName = copies_.OutermostName();
    expansionFailed_ = true;
  }
  return false;
}

TEntityEnd TExtraction::ReadAttributes(
    std::vector<std::pair<std::string, std::string>>& attributes) {
  while (Group().Value == kAttribute) {
    TCommonGroups attribute;  // its layer and colour: the INSERT's stay
    std::string tag, value;
    const TEntityEnd end = ScanEntity(Source(), attribute, [&](std::int32_t code) {
      if (code == kNameCode) tag = layers_->DecodeText(Group().Value);
      if (code == kTextCode) value = layers_->DecodeText(Group().Value);
    });
    if (end == TEntityEnd::Failed) return end;
    attributes.emplace_back(std::move(tag), std::move(value));
  }
  return TEntityEnd::AtNextEntity;
}

void TExtraction::TakeSurveyPoint(const TInsertGroups& insert,
                                  std::vector<std::pair<std::string, std::string>> attributes) {
  TPolyline* const entry = Take(TEntityKind::SurveyPoint, false);
  if (entry == nullptr) return;
  const TVector3 world = OcsToWcs(insert.Insert.Extrusion, insert.Insert.InsertionPoint);
  entry->Vertices.push_back({world.X, world.Y, world.Z});
  entry->Lines.push_back(insert.Line);
  entry->Attributes = std::move(attributes);
  Finish(entry);
}

TEntityEnd TExtraction::ReadInsert() {
  TInsertGroups read;
  TEntityEnd end = ReadInsertGroups(Source(), common_, read);
  if (end == TEntityEnd::Failed) return end;
  bool surveyPoint = false;
  // A block keeps no attributes: only the drawing's own INSERTs have them.
  if (read.FollowedByAttributes && copies_.IsEmpty() && end == TEntityEnd::AtNextEntity) {
    std::vector<std::pair<std::string, std::string>> attributes;
    end = ReadAttributes(attributes);
    if (end == TEntityEnd::Failed) return end;
    surveyPoint = options_.Points && !attributes.empty() && read.HasPosition;
    if (surveyPoint) TakeSurveyPoint(read, std::move(attributes));
  }
  if (InPaperSpace()) return end;
  // Neither its copies nor its survey point are placed at an invented 0/0.
  if (!read.HasPosition) return LeaveOut(TEntityKind::InsertWithoutPosition, end);
  TInsert& insert = read.Insert;
  const TBlockDefinition* const block =
      options_.Blocks ? blocks_.Find(read.BlockName) : nullptr;
  std::vector<TAffine> placements;
  if (block != nullptr) {
    insert.BasePoint = block->BasePoint;
    placements = PlacementsOf(insert);
  }
  if (placements.empty()) {
    if (!surveyPoint) ++notConverted_[TEntityKind::Insert];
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
