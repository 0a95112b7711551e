#include "writers/osm_writer.h"

#include <span>
#include <string>
#include <string_view>

#include "core/banner.h"
#include "writers/coordinate_format.h"
#include "writers/entity_counts.h"
#include "writers/vertex_positions.h"
#include "writers/utf8_line.h"
#include "writers/vertex_without_position.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="UTF-8"?>)";

class TOsmLines {
 public:
  TOsmLines(TTextWriter& output, const TTransformation& transform)
      : output_(output), positions_(transform) {}

  void Header() {
    WriteUtf8Line(output_, kDeclaration);
    line_ = R"(<osm version="0.6"  creator=")";
    line_ += kProgramBanner;
    line_ += R"(">)";
    WriteUtf8Line(output_, line_);
  }

  void Block(std::size_t entity, const TPolyline& polyline, bool nameTag) {
    const std::int64_t firstNode = lastId_ + 1;
    for (std::size_t start = 0; start < polyline.Vertices.size();
         start += TVertexPositions::kBlockSize) {
      const std::span<const TCoordinate> block = positions_.Block(polyline.Vertices, start);
      for (std::size_t i = 0; i < block.size(); ++i) Node(block[i], entity, start + i);
    }
    const std::int64_t lastNode = lastId_;

    line_ = R"(  <way id=")";
    AppendId(++lastId_);
    line_ += R"(" visible="true">)";
    output_.WriteLine(line_);
    for (std::int64_t id = firstNode; id <= lastNode; ++id) Reference(id);
    if (polyline.Closed && !polyline.Vertices.empty()) Reference(firstNode);
    if (nameTag) {
      line_ = R"(    <tag k="name" v=")";
      AppendXmlText(line_, polyline.Layer, TXmlEncoding::Utf8);
      line_ += R"("/>)";
      WriteUtf8Line(output_, line_);
    }
    output_.WriteLine("  </way>");
  }

  void Footer() { output_.WriteLine("</osm>"); }

 private:
  // Node, way and reference lines are ASCII by construction: they skip the
  // UTF-8 check that lines with a layer name need.
  void Node(const TCoordinate& transformed, std::size_t entity, std::size_t index) {
    const TCoordinate wgs = RequirePosition(transformed, entity, index);
    line_ = R"(  <node id=")";
    AppendId(++lastId_);
    line_ += R"(" visible="true" lat=")";
    AppendCoordinate(line_, wgs.Y, kUnpadded);
    line_ += R"(" lon=")";
    AppendCoordinate(line_, wgs.X, kUnpadded);
    line_ += R"("/>)";
    output_.WriteLine(line_);
  }

  void Reference(std::int64_t id) {
    line_ = R"(    <nd ref=")";
    AppendId(id);
    line_ += R"("/>)";
    output_.WriteLine(line_);
  }

  // Ids are written negated: new objects that no OSM server knows yet.
  void AppendId(std::int64_t id) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + id % 10);
      id /= 10;
    } while (id != 0);
    line_ += '-';
    while (count > 0) line_ += digits[--count];
  }

  TTextWriter& output_;
  TVertexPositions positions_;
  std::int64_t lastId_ = 0;  // nodes and ways draw from the same counter
  std::string line_;         // reused for every line, so its capacity is kept
};

}  // namespace

void WriteOsm(TTextWriter& output, const TPolylines& polylines,
              std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
              std::int32_t& lineCount, bool nameTag,
              const TTransformation& transform) {
  ResetCounts(polylineCount, lwPolylineCount, lineCount);
  TOsmLines lines(output, transform);
  lines.Header();
  for (std::size_t i = 0; i < polylines.size(); ++i) {
    CountEntity(polylines[i].Kind, polylineCount, lwPolylineCount, lineCount);
    lines.Block(i, polylines[i], nameTag);
  }
  lines.Footer();
}

}  // namespace vectrail
