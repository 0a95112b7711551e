// The text of an output file an entity at a time: its header, each entity's
// lines, its footer. An entity's text comes in steps (see EntitySteps), and
// each step's text depends only on the entity, its place in the drawing and
// its vertices' positions, so any run of steps may be formatted apart, on
// several threads (a formatter for each), and the texts joined in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/drawing.h"
#include "core/entity_kind.h"
#include "core/text_writer.h"
#include "geodesy/coordinate.h"
#include "geodesy/transformation.h"
#include "writers/placing.h"

namespace vectrail {

// Where an entity stands in the drawing, counted from 0.
struct TEntityPlace {
  std::size_t Index = 0;           // entities before it
  std::size_t VerticesBefore = 0;  // vertices of the entities before it
  std::string_view PreviousLayer;  // the layer of the entity before it, if any
};

// The last step of a format whose text depends on all the text before it
// (OSM's shared nodes, whose ids are given in the file's order): the
// formatters' staged text, of runs of steps handed over one after another
// in the drawing's order on one thread, becomes the file's text: in
// `output`, and in `behind` what goes after every entity's text (the
// deferred text's place, when the formatter defers).
// What went behind the entities' text, read back at the end: all of it,
// or the part written from an offset on.
class TBehind {
 public:
  virtual ~TBehind() = default;
  virtual void AppendAll(TTextWriter& output) = 0;
  virtual void AppendPart(TTextWriter& output, std::uint64_t offset, std::uint64_t length) = 0;
};

class TOrderedStage {
 public:
  virtual ~TOrderedStage() = default;
  virtual void Write(TTextWriter& output, TTextWriter& behind, std::string_view staged) = 0;
  // After every entity's text, before the file's end: what went behind.
  virtual void Finish(TTextWriter& output, TBehind& behind) { behind.AppendAll(output); }
};

// Makes text from placed positions; raises TIoError when a write fails.
class TEntityFormatter {
 public:
  virtual ~TEntityFormatter() = default;

  virtual void Header(TTextWriter& output) = 0;
  virtual void Footer(TTextWriter& output) = 0;
  // The text after every entity's, `entities` of them: the Footer, unless
  // the text's end depends on whether there were any.
  virtual void Closing(TTextWriter& output, std::size_t /*entities*/) { Footer(output); }

  // An entity's text, in this order: Begin; Vertices over all its vertices,
  // a range at a time; with references, BeginReferences and References
  // over all its vertices again (OSM's way after its nodes); End.
  virtual void Begin(TTextWriter& output, TEntityPlace place, const TPolylineView& entity) = 0;
  // `positions` are those of vertices [first, first + positions.size()).
  virtual void Vertices(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                        std::size_t first, std::span<const TCoordinate> positions) = 0;
  virtual bool HasReferences(const TPolylineView& /*entity*/) const { return false; }
  virtual void BeginReferences(TTextWriter& /*output*/, TEntityPlace /*place*/,
                               const TPolylineView& /*entity*/) {}
  virtual void References(TTextWriter& /*output*/, TEntityPlace /*place*/,
                          const TPolylineView& /*entity*/, std::size_t /*first*/,
                          std::size_t /*count*/) {}
  // `start` is the first vertex's position when the entity is closed and
  // has vertices: a closed line returns to it.
  virtual void End(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                   const TCoordinate& start) = 0;

  // Whether any entity's text goes behind the others' (see Deferred), or
  // the ordered stage puts text there.
  virtual bool Defers() const { return false; }
  // Whether `entity`'s text belongs behind the text of every entity whose
  // text is not deferred, still in the drawing's order among its own: the
  // GPX file holds its waypoints before its tracks. Asked only when Defers.
  virtual bool Deferred(const TPolylineView& /*entity*/) const { return false; }

  // Null when the text the entities make is the file's; otherwise the
  // stage their text passes through, one for the whole file. Deferred
  // text does not pass through it.
  virtual std::unique_ptr<TOrderedStage> MakeOrderedStage() const { return nullptr; }
};

// The steps of an entity's text: Begin, one per vertex, with references
// BeginReferences and one per vertex again, End. A step's text is short, so
// a run of steps is text of bounded size.
std::size_t EntitySteps(const TEntityFormatter& formatter, const TPolylineView& entity);

// Where the text of a run of steps goes: the deferred text into `Deferred`
// when the formatter defers.
struct TStepOutput {
  TTextWriter& Text;
  TTextWriter& Deferred;
};

// Formats steps [from, to) of `entities`, counted over their steps one
// after another, the first entity standing at `first`: places their
// vertices and hands the positions to the formatter. Raises
// TVertexWithoutPosition at the first vertex without a position.
void FormatSteps(TStepOutput output, TPlacing& placing, TEntityFormatter& formatter,
                 std::span<const TPolyline> entities, TEntityPlace first, std::size_t from,
                 std::size_t to);

// The entities of each kind.
TEntityCounts CountEntities(const TPolylines& polylines);

// The whole file on one thread, the entities in order, deferred text kept in
// memory until the end; sets the three counts to the entities written of
// each kind.
void WriteEntities(TTextWriter& output, const TPolylines& polylines,
                   TEntityFormatter& formatter, const TTransformation& transform,
                   std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
                   std::int32_t& lineCount);

}  // namespace vectrail
