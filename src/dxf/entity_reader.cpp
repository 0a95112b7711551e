/*
 * Reads a drawing in one pass and hands its entities to a sink. Run first rejects binary input,
 * then FindEntitiesSection goes through the sections before ENTITIES and collects the header
 * values, layer colours and, if asked for, blocks that the entities need later. After that
 * ReadEntity picks a reader for each entity by name. A reader gets the shared entry from Take,
 * fills it and gives it to Finish, which places, trims and passes it on. The functions that read
 * ahead leave the next group current, and their callers must examine it before calling Next.
 */
#include "dxf/entity_reader.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "dxf/extraction.h"
#include "dxf/flatten_and_place.h"
#include "dxf/number_parsing.h"

namespace vectrail {

namespace extraction {

namespace {

constexpr std::string_view kSection = "SECTION";
constexpr std::string_view kEndSection = "ENDSEC";
constexpr std::string_view kEndOfFile = "EOF";
constexpr std::string_view kHeader = "HEADER";
constexpr std::string_view kBlocks = "BLOCKS";
constexpr std::string_view kTables = "TABLES";
constexpr std::string_view kLayer = "LAYER";
constexpr std::string_view kBlock = "BLOCK";
constexpr std::string_view kEntities = "ENTITIES";

// How much of the start of the input is searched for NUL bytes.
constexpr std::size_t kBinaryProbeSize = 4096;
constexpr std::string_view kBinaryDxfSentinel = "AutoCAD Binary DXF";

bool IsAsciiDxf(std::string_view start) {
  return start.substr(0, kBinaryDxfSentinel.size()) != kBinaryDxfSentinel &&
         start.find('\0') == std::string_view::npos;
}

}  // namespace

TExtraction::TExtraction(TTextReader& input, TEntitySink& sink, const TReadOptions& options,
                         TDxfHost& host)
    : drawing_(input, host), input_(input), host_(host), sink_(sink), options_(options) {
  // options_ is a copy, so the caller's options stay as they are; from here on the pointer can be
  // used without a test.
  if (options_.Tolerance == nullptr) options_.Tolerance = &defaultTolerance_;
}

// Starts at the BLOCK group: the groups up to the next group 0 give name and base point, the rest
// are kept as the block's entities. False means that the input ended or the reading stopped, and
// the unfinished block is then not added.
bool TExtraction::ReadBlock() {
  TBlockDefinition block;
  for (;;) {
    if (!Next()) return false;
    if (IsEntityStart()) break;
    switch (Group().Code) {
      case kNameCode: block.Name = Group().Value; break;
      case kFirstXCode: block.BasePoint.X = Coordinate(); break;
      case kFirstYCode: block.BasePoint.Y = Coordinate(); break;
      case kZCode: block.BasePoint.Z = Coordinate(); break;
      default: break;
    }
  }
  // The other three names end a block whose ENDBLK is absent, so that it cannot swallow the
  // sections after it.
  while (!IsEntity(kEndBlock) && !IsEntity(kEndSection) && !IsEntity(kEndOfFile) &&
         !IsEntity(kSection)) {
    if (TBlockTable::IsKept(Group().Code)) block.Keep(Group(), Line());
    if (!Next()) return false;
  }
  // Added in every case, since Run leaves a copy only at this group.
  block.Keep({kEntityCode, std::string(kEndBlock)}, Line());
  blocks_.Add(std::move(block));
  // Only ENDBLK is stepped over. ENDSEC, EOF or SECTION stays current, for ReadBlocksSection to
  // see.
  return !IsEntity(kEndBlock) || Next();
}

// On true the group that ended the section is still current and unexamined.
bool TExtraction::ReadBlocksSection() {
  if (!Next()) return false;
  for (;;) {
    if (IsEntity(kEndSection) || IsEntity(kEndOfFile) || IsEntity(kSection)) return true;
    if (IsEntity(kBlock)) {
      if (!ReadBlock()) return false;
    } else if (!Next()) {
      return false;
    }
  }
}

// Returns true with the section's name as the current group, so that the next one read is the
// first inside ENTITIES.
bool TExtraction::FindEntitiesSection() {
  bool inHeader = false;
  bool inTables = false;
  bool haveGroup = false;  // the current group is still to be examined
  for (;;) {
    if (!haveGroup && !Next()) return false;
    haveGroup = false;
    if (IsEntity(kEndOfFile)) {
      failure_ = Fail(TExtractOutcome::NoEntitiesSection);
      return false;
    }
    if (IsEntity(kSection)) {
      if (!Next()) return false;
      if (Group().Code != kNameCode) {
        failure_ = Fail(TExtractOutcome::SectionWithoutName);
        return false;
      }
      if (Group().Value == kEntities) return true;
      inHeader = Group().Value == kHeader;
      inTables = Group().Value == kTables;
      if (options_.Blocks && Group().Value == kBlocks) {
        if (!ReadBlocksSection()) return false;
        // The group may be a SECTION or EOF; reading on would lose it.
        haveGroup = true;
      }
    } else if (inTables && IsEntity(kLayer)) {
      if (!ReadLayerEntry()) return false;
      // ReadLayerEntry stops at the next group 0, which may be another LAYER.
      haveGroup = true;
    } else if (inHeader) {
      if (IsEntityStart())
        inHeader = false;
      else
        header_.Observe(Group());
    }
  }
}

const std::string& TExtraction::DecodedLayer() {
  // Inside a block, layer "0" stands for the layer of the INSERT.
  if (!copies_.IsEmpty() && common_.Layer == "0") return copies_.Innermost().Layer();
  return layers_->Decode(common_.Layer);
}

// Inside a block, layer "0" stands for the INSERT's layer, and by block for
// the INSERT's colour; a layer the table lacks is drawn in colour 7.
TDrawnColour TExtraction::ByLayerColour() const {
  if (!copies_.IsEmpty() && common_.Layer == "0") return copies_.Innermost().LayerColour();
  // Looked up by the name as written, not decoded, because ReadLayerEntry stores it that way.
  const auto found = layerColours_.find(common_.Layer);
  return {found == layerColours_.end() ? std::int16_t{7} : found->second, -1};
}

// A true colour comes first, then by layer, by block and the plain index. Negative means no true
// colour: index 3 with true colour 255 gives {7, 255}, without it {3, -1}.
TDrawnColour TExtraction::DrawnColour() const {
  if (common_.TrueColour >= 0) return {7, common_.TrueColour};
  if (common_.Colour == kByLayer) return ByLayerColour();
  if (common_.Colour == kByBlock)
    return copies_.IsEmpty() ? TDrawnColour{} : copies_.Innermost().ByBlock();
  return {common_.Colour, -1};
}

bool TExtraction::ReadLayerEntry() {
  std::string name;
  std::int16_t colour = 7;
  for (;;) {
    if (!Next()) return false;
    if (IsEntityStart()) break;
    if (Group().Code == kNameCode) name = Group().Value;
    if (Group().Code == kColourCode) {
      // A layer that is switched off has its colour stored as a negative number: -5 counts as 5.
      // Values outside 1 to 255 leave the 7.
      const std::int32_t index = Integer() < 0 ? -Integer() : Integer();
      if (index >= 1 && index <= 255) colour = static_cast<std::int16_t>(index);
    }
  }
  // A later entry of the same name replaces the earlier one, unlike in the block table.
  layerColours_[name] = colour;
  return true;
}

// Prepares the one shared entry, so an entity must be finished before the next is taken. Null
// means that the entity is to be skipped: it lies in paper space, or the block copies have reached
// their limit.
TPolyline* TExtraction::Take(TEntityKind kind, bool closed) {
  if (InPaperSpace()) return nullptr;
  if (!copies_.IsEmpty() && !CountExpanded(1)) return nullptr;
  // The entity handed over last left its members empty.
  current_.Kind = kind;
  current_.Closed = closed;
  current_.Layer = DecodedLayer();
  const TDrawnColour colour = DrawnColour();
  current_.Colour = colour.Colour;
  current_.TrueColour = colour.TrueColour;
  // An entity that was taken but not handed over would otherwise leave its vertices to this one.
  current_.Vertices.clear();
  current_.Lines.clear();
  current_.Attributes.clear();
  return &current_;
}

// Accepts the null that Take returns, so a reader may pass it through.
void TExtraction::Finish(TPolyline* entry) {
  if (entry == nullptr) return;
  if (const TAffine* placement = Placement()) {
    // Adds to the one that Take counted: a copied entity with 4 vertices uses up 5 in all. Past
    // the limit it is dropped before any work on it.
    if (!CountExpanded(entry->Vertices.size())) return;
    Place(*entry, *placement);
  }
  // Memory grows with the vertices only: no spare room is kept per entity.
  entry->Vertices.shrink_to_fit();
  entry->Lines.shrink_to_fit();
  if (options_.InvertVertices) Invert(*entry);
  sink_.Take(std::move(*entry));
}

// A reader that is not called leaves its entity's groups unread; Finished makes Run pass over them
// to the next group 0. Names that match nothing are skipped without being counted.
TEntityEnd TExtraction::ReadEntity(const std::string& name) {
  const auto notConverted = [this](TEntityKind kind) {
    ++notConverted_[kind];
    return TEntityEnd::Finished;
  };
  // Set before a reader moves on, while the current line is still that of the entity's start.
  entityLine_ = Line();
  if (name == "POLYLINE") return ReadPolyline();
  if (name == "LWPOLYLINE") return ReadLwPolyline();
  if (name == "LINE") return ReadLine();
  if (name == "POINT") return options_.Points ? ReadPoint() : notConverted(TEntityKind::Point);
  if (name == "ARC") return options_.Curves ? ReadArc(false) : notConverted(TEntityKind::Arc);
  if (name == "CIRCLE")
    return options_.Curves ? ReadArc(true) : notConverted(TEntityKind::Circle);
  if (name == "ELLIPSE")
    return options_.Curves ? ReadEllipse() : notConverted(TEntityKind::Ellipse);
  if (name == "SPLINE")
    return options_.Curves ? ReadSpline() : notConverted(TEntityKind::Spline);
  // INSERT is read for either option, blocks or points.
  if (name == "INSERT")
    return options_.Blocks || options_.Points ? ReadInsert()
                                              : notConverted(TEntityKind::Insert);
  if (name == "TEXT")
    return options_.Texts ? ReadText(TEntityKind::Text) : notConverted(TEntityKind::Text);
  if (name == "MTEXT")
    return options_.Texts ? ReadText(TEntityKind::MText) : notConverted(TEntityKind::MText);
  for (const auto& [dxfName, kind] : kCountedOnlyKinds)
    if (name == dxfName) return notConverted(kind);
  return TEntityEnd::Finished;
}

TExtractResult TExtraction::Run() {
  // Has to come first, before the probed bytes are read as groups.
  if (!IsAsciiDxf(input_.Peek(kBinaryProbeSize))) return Fail(TExtractOutcome::NotAsciiDxf);
  if (!FindEntitiesSection()) return Failure();
  // Needs the header, which is complete only now, and must exist before Take decodes the first
  // layer name.
  layers_.emplace(header_.AcadVersion(), header_.CodePage());
  // Until here the end of input meant that there was no ENTITIES section.
  drawing_.SetEndOfInputOutcome(TExtractOutcome::EndedInsideEntities);
  TEntityEnd end = TEntityEnd::Finished;
  for (;;) {
    // AtNextEntity means that the last reader has already reached the next group 0; another Next
    // would skip that entity.
    if (end != TEntityEnd::AtNextEntity && !Next()) return Failure();
    if (!IsEntityStart()) {
      end = TEntityEnd::Finished;
      continue;
    }
    // Inside a copy the groups come from the block, whose end is ENDBLK; ENDSEC ends the run only
    // outside copies.
    if (!copies_.IsEmpty() && Group().Value == kEndBlock) {
      end = EndCopy();
      continue;
    }
    if (copies_.IsEmpty() && Group().Value == kEndSection) return Fail(TExtractOutcome::Done);
    end = ReadEntity(Group().Value);
    // The flag is tested as well because a reader can end normally although Take or Finish dropped
    // its entity at the limit.
    if (end == TEntityEnd::Failed || expansionFailed_) return Failure();
  }
}

}  // namespace extraction

namespace {

// The list below starts without memory, so its capacity grows 64, 256, 1024 and so on.
constexpr std::size_t kFirstEntityCapacity = 64;

}  // namespace

TExtractResult ReadEntities(TTextReader& input, TEntitySink& sink, const TReadOptions& options,
                            TDxfHost& host) {
  return extraction::TExtraction(input, sink, options, host).Run();
}

TExtractResult ReadEntities(TTextReader& input, TEntitySink& sink, bool invertVertices,
                            TDxfHost& host) {
  // The options not named here keep their defaults.
  return ReadEntities(input, sink, TReadOptions{.InvertVertices = invertVertices}, host);
}

TExtractResult ReadEntities(TTextReader& input, TPolylines& polylines,
                            const TReadOptions& options, TDxfHost& host) {
  class TListSink : public TEntitySink {
   public:
    explicit TListSink(TPolylines& list) : list_(list) {}
    void Take(TPolyline&& entity) override {
      // Grown four-fold rather than two-fold: the entries are moved, into
      // fresh memory that the system has to map page by page, a third as
      // often.
      if (list_.size() == list_.capacity())
        list_.reserve(std::max(kFirstEntityCapacity, list_.capacity() * 4));
      list_.push_back(std::move(entity));
    }

   private:
    TPolylines& list_;
  };
  // The previous run's list goes with everything it owns.
  TPolylines().swap(polylines);
  // Entities reach the list as they are finished, so after a failed run it holds those that came
  // before the failure.
  TListSink sink(polylines);
  return ReadEntities(input, sink, options, host);
}

TExtractResult ReadEntities(TTextReader& input, TPolylines& polylines, bool invertVertices,
                            TDxfHost& host) {
  return ReadEntities(input, polylines, TReadOptions{.InvertVertices = invertVertices}, host);
}

}  // namespace vectrail
