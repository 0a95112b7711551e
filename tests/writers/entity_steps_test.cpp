// An entity's text in steps: any cut of the steps into runs, each run
// formatted apart by a formatter and placing of its own (as on separate
// threads), joins into the text of all steps at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "writers/entity_formatter.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/placing.h"
#include "writers/vertex_without_position.h"
#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

using testing::PositionsAsVertices;

// Entities without, with one and with more vertices than a placing block,
// closed and open, and POINTs among them.
TPolylines Drawing() {
  TPolylines drawing = {
      {TEntityKind::Line, true, "Empty", {}},
      {TEntityKind::LwPolyline, true, "One", {{9.75, 52.5, 1.0}}},
      {TEntityKind::Point, false, "Mark", {{9.5, 52.0, -3.5}}},
      {TEntityKind::Polyline,
       true,
       "Ring",
       {{8.0, 51.0, 0.5}, {8.5, 51.5, 0.25}, {8.25, 51.0, 0.0}}},
      {TEntityKind::Line, true, "Long", {}},
      {TEntityKind::Point, false, "A&B", {{-0.5, -33.0, 8848.86}}},
  };
  for (std::size_t v = 0; v < 300; ++v)
    drawing[4].Vertices.push_back(
        {10.0 + 0.001 * static_cast<double>(v), 50.0 - 0.002 * static_cast<double>(v), 2.0});
  return drawing;
}

struct TFormatCase {
  const char* Name;
  std::function<std::unique_ptr<TEntityFormatter>()> Make;
};

const TFormatCase kFormats[] = {
    {"gpx", [] { return std::make_unique<TGpxFormatter>("plan.dxf"); }},
    {"gpx waypoints, heights",
     [] {
       return std::make_unique<TGpxFormatter>("plan.dxf", TGpxOptions{true, true});
     }},
    {"osm name tags", [] { return std::make_unique<TOsmFormatter>(true); }},
    {"osm lone nodes", [] { return std::make_unique<TOsmFormatter>(false, true); }},
    {"osm lone nodes, name tags", [] { return std::make_unique<TOsmFormatter>(true, true); }},
};

TEST(EntitySteps, RunsOfAnyLengthJoinIntoTheWholeText) {
  const TPolylines drawing = Drawing();
  const TTransformation transform = PositionsAsVertices();
  for (const TFormatCase& format : kFormats) {
    const std::unique_ptr<TEntityFormatter> formatter = format.Make();
    std::size_t steps = 0;
    for (const TPolyline& entity : drawing) steps += EntitySteps(*formatter, ViewOf(entity));
    TTextWriter whole, wholeDeferred;
    TPlacing placing(transform);
    FormatSteps({whole, wholeDeferred}, placing, *formatter, drawing, {}, 0, steps);
    ASSERT_FALSE(whole.Bytes().empty());

    for (const std::size_t run : {1, 2, 3, 4, 255, 256, 257, 301}) {
      SCOPED_TRACE(std::string(format.Name) + ", runs of " + std::to_string(run));
      TTextWriter joined, joinedDeferred;
      for (std::size_t from = 0; from < steps; from += run) {
        const std::unique_ptr<TEntityFormatter> own = format.Make();
        TPlacing ownPlacing(transform);
        TTextWriter text, deferred;
        FormatSteps({text, deferred}, ownPlacing, *own, drawing, {}, from,
                    std::min(steps, from + run));
        joined.Write(text.Bytes());
        joinedDeferred.Write(deferred.Bytes());
      }
      EXPECT_EQ(joined.Bytes(), whole.Bytes());
      EXPECT_EQ(joinedDeferred.Bytes(), wholeDeferred.Bytes());
    }
  }
}

// The closing point of a ring whose first vertex lies in an earlier run is
// that vertex's text again; the node ids and way of a long OSM line cut
// anywhere are those of the whole.
TEST(EntitySteps, ClosedRingAndWayAcrossRuns) {
  const TPolylines drawing = {
      {TEntityKind::Polyline, true, "Ring", {{8.0, 51.0, 0.0}, {8.5, 51.5, 0.0}}}};
  const TTransformation transform = PositionsAsVertices();
  const struct {
    std::function<std::unique_ptr<TEntityFormatter>()> Make;
    std::size_t From;  // the second run's first step
    const char* Second;
  } cases[] = {
      // Begin and the first vertex, then the second and End.
      {[] { return std::make_unique<TGpxFormatter>("plan.dxf"); }, 2,
       "  <trkpt lat=\"51.500000000\" lon=\" 8.500000000\"></trkpt>\r\n"
       "  <trkpt lat=\"51.000000000\" lon=\" 8.000000000\"></trkpt>\r\n"
       "</trkseg>\r\n</trk>\r\n"},
      // Begin, both nodes, the way's start and its first reference; then
      // the second reference and End.
      {[] { return std::make_unique<TOsmFormatter>(true); }, 5,
       "    <nd ref=\"-2\"/>\r\n    <nd ref=\"-1\"/>\r\n"
       "    <tag k=\"name\" v=\"Ring\"/>\r\n  </way>\r\n"},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TEntityFormatter> formatter = c.Make();
    TPlacing placing(transform);
    TTextWriter text, deferred;
    FormatSteps({text, deferred}, placing, *formatter, drawing, {}, c.From,
                EntitySteps(*formatter, ViewOf(drawing[0])));
    EXPECT_EQ(text.Bytes(), std::string_view(c.Second));
  }
}

// A vertex without a position raises its index in its entity, also in a
// block that starts in the middle of the entity, with its numbers as drawn,
// its drawing line and the transformation's reason.
TEST(Placing, RaisesTheVertexWithoutPositionByItsIndexInTheEntity) {
  TPolylines drawing = Drawing();
  TPolyline& entity = drawing[4];
  entity.Vertices[290].Y = std::numeric_limits<double>::infinity();
  entity.Lines.clear();
  for (std::size_t i = 0; i < entity.Vertices.size(); ++i)
    entity.Lines.push_back(static_cast<std::int32_t>(1000 + 4 * i));
  const TTransformation transform = PositionsAsVertices();
  TPlacing placing(transform);
  EXPECT_EQ(placing.Place(ViewOf(entity), 4, 0, 256).size(), 256u);
  try {
    placing.Place(ViewOf(entity), 4, 256, 44);
    ADD_FAILURE() << "no failure raised";
  } catch (const TVertexWithoutPosition& vertex) {
    EXPECT_EQ(vertex.EntityIndex(), 4u);
    EXPECT_EQ(vertex.VertexIndex(), 290u);
    EXPECT_EQ(vertex.Line(), 1000 + 4 * 290);
    EXPECT_EQ(vertex.Numbers().X, entity.Vertices[290].X);
    EXPECT_EQ(vertex.Reason(), TNoPositionReason::NotANumber);
  }
}

}  // namespace
}  // namespace vectrail
