// TEXT and MTEXT as points at their insertion point, named by their text.
#include <string>
#include <utility>

#include "dxf/extraction.h"
#include "dxf/geometry/ocs.h"
#include "dxf/plain_text.h"

namespace vectrail::extraction {

namespace {

constexpr std::int32_t kTextCode = 1;
constexpr std::int32_t kMoreTextCode = 3;  // MTEXT's text beyond 250 characters, before its 1

}  // namespace

TEntityEnd TExtraction::ReadText(TEntityKind kind) {
  std::string text;
  std::string more;
  TVector3 insertion;
  std::int32_t line = 0;
  bool haveX = false, haveY = false;
  TExtrusionGroups extrusion;
  const TEntityEnd end = ScanEntity(Source(), common_, [&](std::int32_t code) {
    switch (code) {
      case kTextCode: text = Group().Value; break;
      // A long text comes in several of these groups, so they are appended in file order, while
      // the closing group is kept apart.
      case kMoreTextCode: more += Group().Value; break;
      case kFirstXCode:
        insertion.X = Source().Coordinate();
        line = Source().Line();
        haveX = true;
        break;
      case kFirstYCode:
        insertion.Y = Source().Coordinate();
        haveY = true;
        break;
      case kZCode: insertion.Z = Source().Coordinate(); break;
      // The extrusion may follow the insertion point, so the conversion to world coordinates waits
      // until the whole entity is scanned.
      default: extrusion.Take(Group()); break;
    }
  });
  // X and Y are both required; a missing Z does not leave the entity out.
  if (!haveX || !haveY)
    return LeaveOut(kind == TEntityKind::MText ? TEntityKind::MTextWithoutPosition
                                               : TEntityKind::TextWithoutPosition,
                    end);
  if (end == TEntityEnd::Failed) return end;
  // No entry is taken for a failed scan, and a null one ends the work before anything is decoded.
  TPolyline* const entry = Take(kind, false);
  if (entry == nullptr) return end;
  // An MTEXT's insertion point is in world coordinates; a TEXT's in its OCS.
  const TVector3 world =
      kind == TEntityKind::MText ? insertion : OcsToWcs(extrusion.Value, insertion);
  entry->Vertices.push_back({world.X, world.Y, world.Z});
  entry->Lines.push_back(line);
  // The pieces are joined before decoding, because a character or an escape split between two
  // groups could not be read from either half.
  const std::string decoded = layers_->DecodeText(more + text);
  entry->Attributes.emplace_back(
      std::string(), kind == TEntityKind::MText ? PlainMText(decoded) : PlainText(decoded));
  Finish(entry);
  return end;
}

}  // namespace vectrail::extraction
