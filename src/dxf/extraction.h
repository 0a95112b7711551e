// The one pass over a drawing behind ReadEntities. Its members are defined
// by purpose: entity_reader.cpp (the pass and the handing over),
// line_entities.cpp over the readers of line_readers.h, curve_entities.cpp
// over the readers of curve_readers.h, insert_expansion.cpp (the block
// replay).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/drawing.h"
#include "core/text_reader.h"
#include "dxf/block_replay.h"
#include "dxf/block_table.h"
#include "dxf/drawing_groups.h"
#include "dxf/dxf_host.h"
#include "dxf/entity_reader.h"
#include "dxf/geometry/affine.h"
#include "dxf/geometry/curve_result.h"
#include "dxf/group_source.h"
#include "dxf/header_variables.h"
#include "dxf/layer_names.h"
#include "dxf/line_readers.h"
#include "dxf/read_options.h"

namespace vectrail::extraction {

struct TInsertGroups;

inline constexpr std::string_view kEndBlock = "ENDBLK";

// The pass: the sections, each entity handed by its name to its reader,
// the counts of what is left out, and the handing over.
class TExtraction final {
 public:
  TExtraction(TTextReader& input, TEntitySink& sink, const TReadOptions& options,
              TDxfHost& host);

  TExtractResult Run();

 private:
  // The groups read now: the drawing's, or those of the innermost block
  // being replayed.
  TGroupSource& Source() noexcept { return *source_; }
  bool Next() { return source_->Next(); }
  const TItem& Group() const noexcept { return source_->Group(); }
  std::int32_t Line() const noexcept { return source_->Line(); }
  bool IsEntityStart() const noexcept { return source_->IsEntityStart(); }
  double Coordinate() const { return source_->Coordinate(); }
  std::int32_t Integer() const { return source_->Integer(); }
  bool IsEntity(std::string_view name) const noexcept {
    return Group().Code == kEntityCode && Group().Value == name;
  }
  TExtractResult Fail(TExtractOutcome outcome) const {
    TExtractResult result{
        outcome, drawing_.LineNumber(), {}, notConverted_, notConvertedLines_};
    return result;
  }
  // The result of a run that ended early: its own failure, or else the
  // drawing's end.
  TExtractResult Failure() const { return failure_ ? *failure_ : Fail(drawing_.Ending()); }

  bool FindEntitiesSection();
  // Keeps the block definitions of the BLOCKS section; stops at the group
  // after the section (its ENDSEC, or what ends a damaged one).
  bool ReadBlocksSection();
  bool ReadBlock();
  // The entity that the current group starts; false when the run ends.
  TEntityEnd ReadEntity(const std::string& name);

  // line_entities.cpp, over line_readers.h
  TEntityEnd ReadPolyline();
  TEntityEnd ReadLwPolyline();
  TEntityEnd ReadLine();
  TEntityEnd ReadPoint();
  // Hands over the line work as an entity of `kind`: bulges to arcs, OCS
  // coordinates to world coordinates.
  void TakeLineWork(TEntityKind kind, TLineWork& work);

  // curve_entities.cpp, over curve_readers.h
  TEntityEnd ReadArc(bool isCircle);
  TEntityEnd ReadEllipse();
  TEntityEnd ReadSpline();
  // Hands over the curve's points (world coordinates of the block or the
  // drawing), each located at `line`; a curve that could not be flattened
  // is counted as not converted instead.
  void TakeCurve(TEntityKind kind, const TCurvePoints& curve, std::int32_t line);
  // The tolerance to flatten with in the coordinates the curve is read in,
  // asked at `near` (in those coordinates).
  double ToleranceNear(const TVector3& near) const;

  // text_entities.cpp: TEXT or MTEXT as a point named by its plain text.
  TEntityEnd ReadText(TEntityKind kind);

  // insert_expansion.cpp
  TEntityEnd ReadInsert();
  // The ATTRIBs after an INSERT, as TAG and value, up to the entity after
  // them (their SEQEND).
  TEntityEnd ReadAttributes(std::vector<std::pair<std::string, std::string>>& attributes);
  // The INSERT as a point at its insertion point, named by its attributes.
  void TakeSurveyPoint(const TInsertGroups& insert,
                       std::vector<std::pair<std::string, std::string>> attributes);
  // Starts reading the copies of `block`; false when the run ends.
  bool StartCopies(const TBlockDefinition& block, std::vector<TAffine> placements,
                   std::string layer, TDrawnColour byBlock, TDrawnColour layerColour);
  // At the end of a copy: the next copy, or back to the groups around,
  // at the group that ended the INSERT.
  TEntityEnd EndCopy();
  // Counts vertices and entities of block copies; false, and the run's
  // result set, beyond kMaxExpandedVertices.
  bool CountExpanded(std::size_t amount);
  const TAffine* Placement() const noexcept { return copies_.Placement(); }

  // The current entity lacks its position: left out, and counted with the
  // line where it begins (on a layout sheet, left out as all there is).
  TEntityEnd LeaveOut(TEntityKind kind, TEntityEnd end) {
    if (end == TEntityEnd::Failed || InPaperSpace()) return end;
    ++notConverted_[kind];
    notConvertedLines_.Note(kind, entityLine_);
    return end;
  }

  // Starts the entity of `kind` and returns it; nullptr when it is not
  // taken.
  TPolyline* Take(TEntityKind kind, bool closed);
  // The drawing's own entity is on the layout sheet: left out, as the
  // other layouts' entities, kept in blocks, are.
  bool InPaperSpace() const noexcept { return copies_.IsEmpty() && common_.PaperSpace; }
  const std::string& DecodedLayer();
  // The current entity's colour as drawn, and the colour its layer gives.
  TDrawnColour DrawnColour() const;
  TDrawnColour ByLayerColour() const;
  // A LAYER entry of the TABLES section: its name and colour.
  bool ReadLayerEntry();
  // Hands the entity over, read whole.
  void Finish(TPolyline* entry);

  TDrawingGroups drawing_;
  TGroupSource* source_ = &drawing_;
  TTextReader& input_;
  TDxfHost& host_;
  TEntitySink& sink_;
  TReadOptions options_;
  TFixedCurveTolerance defaultTolerance_{kDefaultCurveToleranceMetres};
  TPolyline current_;  // the entity being read, until it is handed over

  std::optional<TExtractResult> failure_;
  TEntityCounts notConverted_;
  TEntityLines notConvertedLines_;
  std::int32_t entityLine_ = 0;  // where the entity being read begins

  THeaderVariables header_;
  TBlockTable blocks_;
  TBlockCopies copies_;
  bool expansionFailed_ = false;
  std::optional<TLayerNames> layers_;  // once the header is read
  TCommonGroups common_;               // the current entity's layer and colour, as written
  // Each layer's colour index from the LAYER table, by its name as written.
  std::unordered_map<std::string, std::int16_t> layerColours_;
  TPreviousPoint previous_;
};

}  // namespace vectrail::extraction
