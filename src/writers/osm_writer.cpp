#include "writers/osm_writer.h"

#include <span>
#include <string>
#include <string_view>

#include "core/banner.h"
#include "writers/coordinate_format.h"
#include "writers/vertex_without_position.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// Ids are written negated: new objects that no OSM server knows yet.
void AppendId(std::string& line, std::int64_t id) {
  char text[24];
  char* const end = text + sizeof text;
  char* start = end;
  do {
    *--start = static_cast<char>('0' + id % 10);
    id /= 10;
  } while (id != 0);
  *--start = '-';
  line.append(start, end);
}

// Up to the end of the location's value: `"/>` closes a node alone.
void AppendNodeStart(std::string& line, std::int64_t id, const TCoordinate& wgs) {
  line += R"(  <node id=")";
  AppendId(line, id);
  line += R"(" visible="true" lat=")";
  AppendCoordinate(line, wgs.Y, kUnpadded);
  line += R"(" lon=")";
  AppendCoordinate(line, wgs.X, kUnpadded);
}

}  // namespace

TOsmFormatter::TOsmFormatter(const TTransformation& transform, bool nameTag, bool points)
    : positions_(transform), nameTag_(nameTag), points_(points) {}

// The file declares UTF-8: every line written is ASCII but the name tag's,
// which AppendXmlText makes valid UTF-8 whatever bytes the layer holds.
void TOsmFormatter::Header(TTextWriter& output) {
  output.WriteLine(kDeclaration);
  line_ = R"(<osm version="0.6"  creator=")";
  line_ += kProgramBanner;
  line_ += R"(">)";
  output.WriteLine(line_);
}

// Nodes and ways draw their ids from one counter: the entities before this
// one took one id for each vertex and one for their way. A POINT leaves its
// way's id unused, so that every id still follows from the place alone.
void TOsmFormatter::Entity(TTextWriter& output, TEntityPlace place,
                           const TPolylineView& polyline) {
  const std::int64_t firstNode =
      static_cast<std::int64_t>(place.VerticesBefore + place.Index) + 1;
  if (points_ && polyline.Kind == TEntityKind::Point) {
    PointNodes(output, firstNode, place, polyline);
    return;
  }
  std::int64_t id = firstNode;
  for (std::size_t start = 0; start < polyline.Vertices.size();
       start += TVertexPositions::kBlockSize) {
    const std::span<const TCoordinate> block = positions_.Block(polyline.Vertices, start);
    for (std::size_t i = 0; i < block.size(); ++i)
      Node(output, id++, block[i], place.Index, start + i);
  }
  const std::int64_t way = id;

  line_ = R"(  <way id=")";
  AppendId(line_, way);
  line_ += R"(" visible="true">)";
  output.WriteLine(line_);
  for (std::int64_t node = firstNode; node < way; ++node) Reference(output, node);
  if (polyline.Closed && !polyline.Vertices.empty()) Reference(output, firstNode);
  if (nameTag_) NameTag(output, polyline.Layer);
  output.WriteLine("  </way>");
}

void TOsmFormatter::PointNodes(TTextWriter& output, std::int64_t firstNode, TEntityPlace place,
                               const TPolylineView& point) {
  std::int64_t id = firstNode;
  for (std::size_t start = 0; start < point.Vertices.size();
       start += TVertexPositions::kBlockSize) {
    const std::span<const TCoordinate> block = positions_.Block(point.Vertices, start);
    for (std::size_t i = 0; i < block.size(); ++i) {
      if (!nameTag_) {
        Node(output, id++, block[i], place.Index, start + i);
        continue;
      }
      const TCoordinate wgs = RequirePosition(block[i], place.Index, start + i);
      line_.clear();
      AppendNodeStart(line_, id++, wgs);
      line_ += R"(">)";
      output.WriteLine(line_);
      NameTag(output, point.Layer);
      output.WriteLine("  </node>");
    }
  }
}

void TOsmFormatter::NameTag(TTextWriter& output, std::string_view layer) {
  line_ = R"(    <tag k="name" v=")";
  AppendXmlText(line_, layer, TXmlEncoding::Utf8);
  line_ += R"("/>)";
  output.WriteLine(line_);
}

void TOsmFormatter::Footer(TTextWriter& output) { output.WriteLine("</osm>"); }

void TOsmFormatter::Node(TTextWriter& output, std::int64_t id, const TCoordinate& transformed,
                         std::size_t entity, std::size_t index) {
  const TCoordinate wgs = RequirePosition(transformed, entity, index);
  output.ComposeLine([id, &wgs](std::string& line) {
    AppendNodeStart(line, id, wgs);
    line += R"("/>)";
  });
}

void TOsmFormatter::Reference(TTextWriter& output, std::int64_t id) {
  output.ComposeLine([id](std::string& line) {
    line += R"(    <nd ref=")";
    AppendId(line, id);
    line += R"("/>)";
  });
}

void WriteOsm(TTextWriter& output, const TPolylines& polylines, std::int32_t& polylineCount,
              std::int32_t& lwPolylineCount, std::int32_t& lineCount, bool nameTag,
              const TTransformation& transform, bool points) {
  TOsmFormatter formatter(transform, nameTag, points);
  WriteEntities(output, polylines, formatter, polylineCount, lwPolylineCount, lineCount);
}

}  // namespace vectrail
