#include "writers/osm_writer.h"

#include <span>
#include <string>
#include <string_view>

#include "core/banner.h"
#include "writers/coordinate_format.h"
#include "writers/osm_id.h"
#include "writers/osm_joined_nodes.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// `LAT" lon="LON`, within the quotes of a node's location.
void AppendLocation(std::string& line, const TCoordinate& wgs) {
  AppendCoordinate(line, wgs.Y, kUnpadded);
  line += osm_staged::kLocationBetween;
  AppendCoordinate(line, wgs.X, kUnpadded);
}

// Up to the end of the location's value: `"/>` closes a node alone.
void AppendNodeStart(std::string& line, std::int64_t id, const TCoordinate& wgs) {
  line += R"(  <node id=")";
  AppendOsmId(line, id);
  line += R"(" visible="true" lat=")";
  AppendLocation(line, wgs);
}

// A staged record of a position (see osm_joined_nodes.h).
void StagePosition(TTextWriter& output, char kind, const TCoordinate& wgs) {
  output.ComposeLine([kind, &wgs](std::string& line) {
    line += kind;
    AppendLocation(line, wgs);
  });
}

// The id of the entity's first node.
std::int64_t FirstNode(TEntityPlace place) {
  return static_cast<std::int64_t>(place.VerticesBefore + place.Index) + 1;
}

}  // namespace

TOsmFormatter::TOsmFormatter(bool nameTag, bool points, bool join)
    : nameTag_(nameTag), points_(points), join_(join) {}

std::unique_ptr<TOrderedStage> TOsmFormatter::MakeOrderedStage() const {
  if (!join_) return nullptr;
  return std::make_unique<TOsmJoinedNodes>();
}

// The file declares UTF-8: every line written is ASCII but the name tag's,
// which AppendXmlText makes valid UTF-8 whatever bytes the layer holds.
void TOsmFormatter::Header(TTextWriter& output) {
  output.WriteLine(kDeclaration);
  line_ = R"(<osm version="0.6"  creator=")";
  line_ += kProgramBanner;
  line_ += R"(">)";
  output.WriteLine(line_);
}

void TOsmFormatter::Footer(TTextWriter& output) { output.WriteLine("</osm>"); }

bool TOsmFormatter::IsLoneNode(const TPolylineView& entity) const {
  return points_ && IsPointKind(entity.Kind);
}

void TOsmFormatter::Begin(TTextWriter& /*output*/, TEntityPlace /*place*/,
                          const TPolylineView& /*entity*/) {}

// Nodes and ways draw their ids from one counter: the entities before this
// one took one id for each vertex and one for their way. A POINT leaves its
// way's id unused, so that every id still follows from the place alone.
// Joined, each position is staged instead, and the ordered stage gives the
// ids.
void TOsmFormatter::Vertices(TTextWriter& output, TEntityPlace place,
                             const TPolylineView& entity, std::size_t first,
                             std::span<const TCoordinate> positions) {
  std::int64_t id = FirstNode(place) + static_cast<std::int64_t>(first);
  // A survey point is named by its number whether or not the others are.
  const bool tagged = IsLoneNode(entity) && (nameTag_ || !entity.Attributes.empty());
  if (!tagged) {
    if (join_) {
      const char kind = IsLoneNode(entity) ? osm_staged::kLoneNode : osm_staged::kVertex;
      for (const TCoordinate& wgs : positions) StagePosition(output, kind, wgs);
      return;
    }
    for (const TCoordinate& wgs : positions) Node(output, id++, wgs);
    return;
  }
  for (const TCoordinate& wgs : positions) {
    if (join_) {
      StagePosition(output, osm_staged::kTaggedNode, wgs);
    } else {
      line_.clear();
      AppendNodeStart(line_, id++, wgs);
      line_ += R"(">)";
      output.WriteLine(line_);
    }
    if (entity.Attributes.empty()) {
      NameTag(output, entity.Layer);
    } else {
      Tag(output, "name", entity.Attributes.front().second);
      for (const auto& [tag, value] : entity.Attributes.subspan(1)) Tag(output, tag, value);
    }
    output.WriteLine(osm_staged::kNodeEnd);
  }
}

// Joined, the ordered stage writes the way from its vertices' records.
bool TOsmFormatter::HasReferences(const TPolylineView& entity) const {
  return !join_ && !IsLoneNode(entity);
}

void TOsmFormatter::BeginReferences(TTextWriter& output, TEntityPlace place,
                                    const TPolylineView& entity) {
  line_ = R"(  <way id=")";
  AppendOsmId(line_, FirstNode(place) + static_cast<std::int64_t>(entity.Vertices.size()));
  line_ += R"(" visible="true">)";
  output.WriteLine(line_);
}

void TOsmFormatter::References(TTextWriter& output, TEntityPlace place,
                               const TPolylineView& /*entity*/, std::size_t first,
                               std::size_t count) {
  const std::int64_t node = FirstNode(place) + static_cast<std::int64_t>(first);
  for (std::int64_t id = node; id < node + static_cast<std::int64_t>(count); ++id)
    Reference(output, id);
}

void TOsmFormatter::End(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                        const TCoordinate& /*start*/) {
  if (IsLoneNode(entity)) return;
  const bool closed = entity.Closed && !entity.Vertices.empty();
  if (join_) {
    const char record = closed ? osm_staged::kClosedWay : osm_staged::kOpenWay;
    output.WriteLine(std::string_view(&record, 1));
  } else if (closed) {
    Reference(output, FirstNode(place));
  }
  if (nameTag_) NameTag(output, entity.Layer);
  output.WriteLine(osm_staged::kWayEnd);
}

void TOsmFormatter::NameTag(TTextWriter& output, std::string_view layer) {
  Tag(output, "name", layer);
}

void TOsmFormatter::Tag(TTextWriter& output, std::string_view key, std::string_view value) {
  line_ = R"(    <tag k=")";
  AppendXmlText(line_, key, TXmlEncoding::Utf8);
  line_ += R"(" v=")";
  AppendXmlText(line_, value, TXmlEncoding::Utf8);
  line_ += R"("/>)";
  output.WriteLine(line_);
}

void TOsmFormatter::Node(TTextWriter& output, std::int64_t id, const TCoordinate& wgs) {
  output.ComposeLine([id, &wgs](std::string& line) {
    AppendNodeStart(line, id, wgs);
    line += R"("/>)";
  });
}

void TOsmFormatter::Reference(TTextWriter& output, std::int64_t id) {
  output.ComposeLine([id](std::string& line) {
    line += R"(    <nd ref=")";
    AppendOsmId(line, id);
    line += R"("/>)";
  });
}

void WriteOsm(TTextWriter& output, const TPolylines& polylines, std::int32_t& polylineCount,
              std::int32_t& lwPolylineCount, std::int32_t& lineCount, bool nameTag,
              const TTransformation& transform, bool points, bool join) {
  TOsmFormatter formatter(nameTag, points, join);
  WriteEntities(output, polylines, formatter, transform, polylineCount, lwPolylineCount,
                lineCount);
}

}  // namespace vectrail
