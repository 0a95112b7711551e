/*
 * Turns runs of numbered steps into an output file's text. WriteEntities drives a whole file:
 * header, one run over all the steps, the deferred text, closing, counts. FormatSteps walks the
 * entities, cuts the run down to each one's own steps and picks the writer their text goes to.
 * FormatEntitySteps then has the vertices placed in blocks and calls the formatter in its fixed
 * order, so adjoining runs together give the same calls as one long run, apart from where blocks
 * split.
 */
#include "writers/entity_formatter.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vectrail {

namespace {

// Steps [from, to) of one entity, 0 <= from < to <= its steps.
void FormatEntitySteps(TTextWriter& output, TPlacing& placing, TEntityFormatter& formatter,
                       TEntityPlace place, const TPolylineView& entity, std::size_t steps,
                       std::size_t from, std::size_t to) {
  const std::size_t count = entity.Vertices.size();
  if (from == 0) formatter.Begin(output, place, entity);
  // Vertex v is step 1 + v.
  const std::size_t lastVertex = std::min(to, 1 + count);
  std::optional<TCoordinate> start;
  // With 3 vertices the vertex steps are 1 to 3: the run [2, 4) starts at v = 1 and ends after v =
  // 2. A run that starts at Begin also starts at v = 0.
  for (std::size_t v = std::max(from, std::size_t{1}) - 1; v + 1 < lastVertex;) {
    const std::size_t block = std::min(TPlacing::kBlockSize, lastVertex - 1 - v);
    const std::span<const TCoordinate> positions = placing.Place(entity, place.Index, v, block);
    if (v == 0) start = positions.front();
    formatter.Vertices(output, place, entity, v, positions);
    v += block;
  }
  // With references, step 1 + count begins them and reference r is step 2 + count + r.
  if (steps > count + 2) {
    if (from <= count + 1 && count + 1 < to) formatter.BeginReferences(output, place, entity);
    const std::size_t first = std::max(from, count + 2);
    // References end where End's step stands. With 3 vertices they are steps 5 to 7 and End is
    // step 8 = 2 + 2 * 3. The test below keeps the unsigned difference from wrapping when the run
    // misses them.
    const std::size_t last = std::min(to, 2 + 2 * count);
    if (first < last)
      formatter.References(output, place, entity, first - (count + 2), last - first);
  }
  // End is the last step, so only the run that reaches it writes the entity's end.
  if (to < steps) return;
  // A run that ends a closed entity without its first vertex places that again.
  if (entity.Closed && count != 0 && !start)
    start = placing.Place(entity, place.Index, 0, 1).front();
  formatter.End(output, place, entity, start.value_or(TCoordinate{}));
}

}  // namespace

std::size_t EntitySteps(const TEntityFormatter& formatter, const TPolylineView& entity) {
  const std::size_t count = entity.Vertices.size();
  return 2 + count + (formatter.HasReferences(entity) ? 1 + count : 0);
}

void FormatSteps(TStepOutput output, TPlacing& placing, TEntityFormatter& formatter,
                 std::span<const TPolyline> entities, TEntityPlace first, std::size_t from,
                 std::size_t to) {
  const bool defers = formatter.Defers();
  TEntityPlace place = first;
  std::size_t at = 0;  // the entity's first step
  for (const TPolyline& polyline : entities) {
    if (at >= to) break;
    const TPolylineView entity = ViewOf(polyline);
    const std::size_t steps = EntitySteps(formatter, entity);
    // Run and entity overlap here, and the bounds become the entity's own. With two entities of 5
    // steps, the run [3, 7) gives [3, 5) of the first and [0, 2) of the second.
    if (at + steps > from) {
      TTextWriter& text = defers && formatter.Deferred(entity) ? output.Deferred : output.Text;
      FormatEntitySteps(text, placing, formatter, place, entity, steps, std::max(from, at) - at,
                        std::min(to - at, steps));
    }
    // Skipped entities advance the place too, so a run that starts in the middle sees the same
    // index, vertex count and previous layer as a run from the start.
    at += steps;
    ++place.Index;
    place.VerticesBefore += polyline.Vertices.size();
    place.PreviousLayer = polyline.Layer;
  }
}

TEntityCounts CountEntities(const TPolylines& polylines) {
  TEntityCounts counts;
  for (const TPolyline& polyline : polylines) ++counts[polyline.Kind];
  return counts;
}

namespace {

// The deferred text kept in memory, on one thread.
class TMemoryBehind final : public TBehind {
 public:
  explicit TMemoryBehind(std::string_view bytes) : bytes_(bytes) {}
  void AppendAll(TTextWriter& output) override { output.Write(bytes_); }
  void AppendPart(TTextWriter& output, std::uint64_t offset, std::uint64_t length) override {
    output.Write(
        bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
  }

 private:
  std::string_view bytes_;
};

}  // namespace

void WriteEntities(TTextWriter& output, const TPolylines& polylines,
                   TEntityFormatter& formatter, const TTransformation& transform,
                   std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
                   std::int32_t& lineCount) {
  formatter.Header(output);
  TTextWriter deferred;
  TPlacing placing(transform);
  const std::unique_ptr<TOrderedStage> stage = formatter.MakeOrderedStage();
  TTextWriter staged;
  FormatSteps({stage ? staged : output, deferred}, placing, formatter, polylines, {}, 0,
              std::numeric_limits<std::size_t>::max());
  if (stage) {
    stage->Write(output, deferred, staged.Bytes());
    // Taken only after Write, which may add to the deferred text: the view covers the bytes
    // present now, and `deferred` must stay unchanged while it is read.
    TMemoryBehind behind(deferred.Bytes());
    stage->Finish(output, behind);
  } else {
    output.Write(deferred.Bytes());
  }
  formatter.Closing(output, polylines.size());
  const TEntityCounts counts = CountEntities(polylines);
  polylineCount = counts[TEntityKind::Polyline];
  lwPolylineCount = counts[TEntityKind::LwPolyline];
  lineCount = counts[TEntityKind::Line];
}

}  // namespace vectrail
