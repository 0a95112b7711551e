#include "dxf/entity_reader.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "dxf/group_reader.h"
#include "dxf/header_variables.h"
#include "dxf/number_parsing.h"
#include "dxf/text_decoder.h"

namespace vectrail {

namespace {

constexpr std::int32_t kEntityCode = 0;
constexpr std::int32_t kSectionNameCode = 2;
constexpr std::int32_t kLayerCode = 8;
constexpr std::int32_t kFirstXCode = 10;
constexpr std::int32_t kFirstYCode = 20;
constexpr std::int32_t kZCode = 30;
constexpr std::int32_t kSecondXCode = 11;
constexpr std::int32_t kSecondYCode = 21;
constexpr std::int32_t kFlagsCode = 70;
constexpr std::int32_t kVertexCountCode = 90;

constexpr std::string_view kSection = "SECTION";
constexpr std::string_view kEndSection = "ENDSEC";
constexpr std::string_view kEndOfFile = "EOF";
constexpr std::string_view kHeader = "HEADER";
constexpr std::string_view kEntities = "ENTITIES";
constexpr std::string_view kPolyline = "POLYLINE";
constexpr std::string_view kVertex = "VERTEX";
constexpr std::string_view kSequenceEnd = "SEQEND";
constexpr std::string_view kLwPolyline = "LWPOLYLINE";
constexpr std::string_view kLine = "LINE";

// How much of the start of the input is searched for NUL bytes.
constexpr std::size_t kBinaryProbeSize = 4096;
constexpr std::string_view kBinaryDxfSentinel = "AutoCAD Binary DXF";

constexpr std::size_t kFirstEntityCapacity = 64;

// An LWPOLYLINE's vertex count is reserved ahead only up to this many, so
// that a damaged count cannot claim memory the entity never fills.
constexpr std::int32_t kLargestReservation = 1 << 16;

bool IsAsciiDxf(std::string_view start) {
  return start.substr(0, kBinaryDxfSentinel.size()) != kBinaryDxfSentinel &&
         start.find('\0') == std::string_view::npos;
}

// Group 70 of a POLYLINE or LWPOLYLINE: the closed flag is its lowest bit.
bool IsClosedFlag(std::string_view value) {
  const std::int32_t flags = ParseDxfInteger(value).Value;
  return flags >= 0 && flags % 2 == 1;
}

// One point of a LINE as its groups come: the first X and the first Y count;
// the point is located at the value line of its X.
struct TLinePoint {
  double X = 0.0;
  double Y = 0.0;
  std::int32_t Line = 0;
  bool HaveX = false;
  bool HaveY = false;

  void TakeX(double x, std::int32_t line) {
    if (HaveX) return;
    X = x;
    Line = line;
    HaveX = true;
  }
  void TakeY(double y) {
    if (HaveY) return;
    Y = y;
    HaveY = true;
  }
  bool IsComplete() const noexcept { return HaveX && HaveY; }
};

// How the reading of one entity ended.
enum class TEntityEnd {
  Finished,      // the entity scan reads on with a new group
  AtNextEntity,  // the current group (code 0) starts the next entity
  Failed,        // the extraction ends; its result is set
};

class TExtraction {
 public:
  // `sink` may be null while probing.
  TExtraction(TTextReader& input, TEntitySink* sink, bool invertVertices, TDxfHost& host)
      : reader_(input, host), input_(input), host_(host), sink_(sink),
        invertVertices_(invertVertices) {}

  // Makes the run note the line of each vertex of the `entity`-th entity
  // taken, and of no other; it then ends after that entity, and hands no
  // entity over.
  void ProbeEntity(std::size_t entity) { probedEntity_ = entity; }
  const std::vector<std::int32_t>& ProbedLines() const noexcept { return probedLines_; }

  TExtractResult Run();

 private:
  const TItem& Group() const noexcept { return reader_.CurrentGroup(); }
  bool IsEntityStart() const noexcept { return Group().Code == kEntityCode; }
  bool IsEntity(std::string_view name) const noexcept {
    return Group().Code == kEntityCode && Group().Value == name;
  }
  double Coordinate() const { return ParseDxfCoordinate(Group().Value); }

  // Reads the next group. False when the extraction has to end there: at
  // the end of the input or when the host stopped it; the result is set.
  bool Next();
  TExtractResult Fail(TExtractOutcome outcome) const {
    return {outcome, reader_.LineNumber()};
  }

  bool FindEntitiesSection();
  TEntityEnd ReadPolyline();
  TEntityEnd ReadLwPolyline();
  TEntityEnd ReadLine();

  // Starts the entity of `kind` and returns it; nullptr when it is not
  // taken.
  TPolyline* Take(const char* kind, bool closed);
  const std::string& DecodedLayer();
  // Appends the vertex to `entry`, if any; `line` is where its coordinates
  // begin in the drawing.
  void AddVertex(TPolyline* entry, const TVertex& vertex, std::int32_t line);
  // Hands the entity over, read whole.
  void Finish(TPolyline* entry);
  bool IsProbing() const noexcept { return probedEntity_ != kNoProbe; }

  TGroupReader reader_;
  TTextReader& input_;
  TDxfHost& host_;
  TEntitySink* sink_;
  bool invertVertices_;
  TPolyline current_;  // the entity being read, until it is handed over

  TExtractOutcome endOfInputOutcome_ = TExtractOutcome::NoEntitiesSection;
  TExtractResult failure_;

  THeaderVariables header_;
  std::unique_ptr<TDrawingTextDecoder> decoder_;
  std::string layer_;  // the current entity's group 8, as written
  // Most entities share their layer with the one before: decode once.
  std::string lastRawLayer_;
  std::string lastDecodedLayer_;
  bool haveDecodedLayer_ = false;

  // Kept from entity to entity: a VERTEX without group 10 or 20 repeats the
  // coordinate read before it (of a LINE: its end point, once taken).
  double x_ = 0.0;
  double y_ = 0.0;

  static constexpr std::size_t kNoProbe = static_cast<std::size_t>(-1);
  std::size_t takenCount_ = 0;
  std::size_t probedEntity_ = kNoProbe;
  TPolyline probedEntry_;  // stands in for the probed entity's entry
  std::vector<std::int32_t> probedLines_;
  bool probeDone_ = false;
};

bool TExtraction::Next() {
  switch (reader_.ReadGroup()) {
    case TGroupStatus::Read:
      return true;
    case TGroupStatus::EndOfInput:
      failure_ = Fail(endOfInputOutcome_);
      return false;
    case TGroupStatus::Stopped:
      failure_ = Fail(TExtractOutcome::Stopped);
      return false;
  }
  return false;
}

bool TExtraction::FindEntitiesSection() {
  bool inHeader = false;
  for (;;) {
    if (!Next()) return false;
    if (IsEntity(kEndOfFile)) {
      failure_ = Fail(TExtractOutcome::NoEntitiesSection);
      return false;
    }
    if (IsEntity(kSection)) {
      if (!Next()) return false;
      if (Group().Code != kSectionNameCode) {
        failure_ = Fail(TExtractOutcome::SectionWithoutName);
        return false;
      }
      if (Group().Value == kEntities) return true;
      inHeader = Group().Value == kHeader;
    } else if (inHeader) {
      if (IsEntityStart()) inHeader = false;
      else header_.Observe(Group());
    }
  }
}

const std::string& TExtraction::DecodedLayer() {
  if (!haveDecodedLayer_ || layer_ != lastRawLayer_) {
    lastRawLayer_ = layer_;
    lastDecodedLayer_ = decoder_->Decode(layer_);
    haveDecodedLayer_ = true;
  }
  return lastDecodedLayer_;
}

TPolyline* TExtraction::Take(const char* kind, bool closed) {
  const std::size_t index = takenCount_++;
  if (IsProbing()) return index == probedEntity_ ? &probedEntry_ : nullptr;
  // The entity handed over last left its members empty.
  current_.Kind = kind;
  current_.Closed = closed;
  current_.Layer = DecodedLayer();
  current_.Vertices.clear();
  return &current_;
}

void TExtraction::AddVertex(TPolyline* entry, const TVertex& vertex, std::int32_t line) {
  if (entry == nullptr) return;
  entry->Vertices.push_back(vertex);
  if (entry == &probedEntry_) probedLines_.push_back(line);
}

void TExtraction::Finish(TPolyline* entry) {
  if (entry == nullptr) return;
  // Memory grows with the vertices only: no spare room is kept per entity.
  entry->Vertices.shrink_to_fit();
  if (invertVertices_) std::reverse(entry->Vertices.begin(), entry->Vertices.end());
  if (entry == &probedEntry_) {
    if (invertVertices_) std::reverse(probedLines_.begin(), probedLines_.end());
    probeDone_ = true;
    return;
  }
  sink_->Take(std::move(*entry));
}

TEntityEnd TExtraction::ReadPolyline() {
  layer_.clear();
  bool closed = false;
  do {
    if (!Next()) return TEntityEnd::Failed;
    if (Group().Code == kLayerCode) layer_ = Group().Value;
    else if (Group().Code == kFlagsCode) closed = IsClosedFlag(Group().Value);
  } while (!IsEntityStart());
  TPolyline* const entry = Take(kKindPolyline, closed);
  while (IsEntity(kVertex)) {
    double z = 0.0;
    // The vertex's first coordinate, or the VERTEX itself when it has none.
    std::int32_t line = reader_.LineNumber();
    bool haveCoordinate = false;
    do {
      if (!Next()) return TEntityEnd::Failed;
      switch (Group().Code) {
        case kFirstXCode: x_ = Coordinate(); break;
        case kFirstYCode: y_ = Coordinate(); break;
        case kZCode: z = Coordinate(); break;
        default: continue;
      }
      if (!haveCoordinate) line = reader_.LineNumber();
      haveCoordinate = true;
    } while (!IsEntityStart());
    AddVertex(entry, {x_, y_, z}, line);
  }
  Finish(entry);
  // Without its SEQEND the POLYLINE ends at the next entity.
  return IsEntity(kSequenceEnd) ? TEntityEnd::Finished : TEntityEnd::AtNextEntity;
}

TEntityEnd TExtraction::ReadLwPolyline() {
  layer_.clear();
  bool closed = false;
  std::int32_t vertexCount = 0;
  for (;;) {
    if (!Next()) return TEntityEnd::Failed;
    if (Group().Code == kFirstXCode || IsEntityStart()) break;
    if (Group().Code == kLayerCode) layer_ = Group().Value;
    else if (Group().Code == kFlagsCode) closed = IsClosedFlag(Group().Value);
    else if (Group().Code == kVertexCountCode) vertexCount = ParseDxfInteger(Group().Value).Value;
  }
  TPolyline* const entry = Take(kKindLwPolyline, closed);
  if (entry != nullptr && vertexCount > 0)
    entry->Vertices.reserve(static_cast<std::size_t>(std::min(vertexCount, kLargestReservation)));
  for (std::int32_t i = 1; i <= vertexCount; ++i) {
    // The group read after the previous vertex is usually this one's group 10.
    while (Group().Code != kFirstXCode) {
      if (IsEntityStart()) {
        Finish(entry);
        return TEntityEnd::AtNextEntity;
      }
      if (!Next()) return TEntityEnd::Failed;
    }
    x_ = Coordinate();
    const std::int32_t line = reader_.LineNumber();
    if (!Next()) return TEntityEnd::Failed;
    if (Group().Code != kFirstYCode) {
      host_.ShowStatus("Line " + std::to_string(reader_.LineNumber()) +
                       " Error in LWPOLYLINE. GC 20 expected.");
      failure_ = Fail(TExtractOutcome::LwPolylineError);
      return TEntityEnd::Failed;
    }
    if (entry != nullptr) {
      y_ = Coordinate();
      AddVertex(entry, {x_, y_, 0.0}, line);
    }
    if (i < vertexCount && !Next()) return TEntityEnd::Failed;
  }
  Finish(entry);
  // An LWPOLYLINE whose header ran into the next entity has no vertex left.
  return IsEntityStart() ? TEntityEnd::AtNextEntity : TEntityEnd::Finished;
}

// Nothing in the format fixes the order of an entity's groups, and AutoCAD
// 2.x wrote a LINE's as 10, 11, 20, 21: a LINE reads every group up to the
// next one with code 0 and takes the first of each of its four coordinates.
TEntityEnd TExtraction::ReadLine() {
  layer_.clear();
  TLinePoint start;
  TLinePoint end;
  bool endOfInput = false;
  for (;;) {
    if (!Next()) {
      endOfInput = true;
      break;
    }
    if (IsEntityStart()) break;
    switch (Group().Code) {
      case kLayerCode: layer_ = Group().Value; break;
      case kFirstXCode: start.TakeX(Coordinate(), reader_.LineNumber()); break;
      case kFirstYCode: start.TakeY(Coordinate()); break;
      case kSecondXCode: end.TakeX(Coordinate(), reader_.LineNumber()); break;
      case kSecondYCode: end.TakeY(Coordinate()); break;
      default: break;
    }
  }
  // A LINE is taken only with both of its points.
  if (start.IsComplete() && end.IsComplete()) {
    x_ = end.X;
    y_ = end.Y;
    TPolyline* const entry = Take(kKindLine, false);
    if (entry != nullptr) entry->Vertices.reserve(2);
    AddVertex(entry, {start.X, start.Y, 0.0}, start.Line);
    AddVertex(entry, {end.X, end.Y, 0.0}, end.Line);
    Finish(entry);
  }
  return endOfInput ? TEntityEnd::Failed : TEntityEnd::AtNextEntity;
}

TExtractResult TExtraction::Run() {
  if (!IsAsciiDxf(input_.Peek(kBinaryProbeSize))) return {TExtractOutcome::NotAsciiDxf, 0};
  if (!FindEntitiesSection()) return failure_;
  decoder_ = std::make_unique<TDrawingTextDecoder>(header_.AcadVersion(), header_.CodePage());
  endOfInputOutcome_ = TExtractOutcome::EndedInsideEntities;
  TEntityEnd end = TEntityEnd::Finished;
  for (;;) {
    if (end != TEntityEnd::AtNextEntity && !Next()) return failure_;
    if (!IsEntityStart()) {
      end = TEntityEnd::Finished;
      continue;
    }
    const std::string& name = Group().Value;
    if (name == kEndSection) return {TExtractOutcome::Done, reader_.LineNumber()};
    if (name == kPolyline) end = ReadPolyline();
    else if (name == kLwPolyline) end = ReadLwPolyline();
    else if (name == kLine) end = ReadLine();
    else end = TEntityEnd::Finished;
    if (end == TEntityEnd::Failed) return failure_;
    if (probeDone_) return {TExtractOutcome::Done, reader_.LineNumber()};
  }
}

}  // namespace

TExtractResult ReadEntities(TTextReader& input, TEntitySink& sink, bool invertVertices,
                            TDxfHost& host) {
  return TExtraction(input, &sink, invertVertices, host).Run();
}

TExtractResult ReadEntities(TTextReader& input, TPolylines& polylines, bool invertVertices,
                            TDxfHost& host) {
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
  TListSink sink(polylines);
  return ReadEntities(input, sink, invertVertices, host);
}

std::int32_t LocateVertexLine(TTextReader& input, bool invertVertices, std::size_t entityIndex,
                              std::size_t vertexIndex, TDxfHost& host) {
  TExtraction extraction(input, nullptr, invertVertices, host);
  extraction.ProbeEntity(entityIndex);
  extraction.Run();
  const std::vector<std::int32_t>& lines = extraction.ProbedLines();
  return vertexIndex < lines.size() ? lines[vertexIndex] : 0;
}

}  // namespace vectrail
