#include "writers/gpx_writer.h"

#include <span>
#include <string>

#include "core/banner.h"
#include "core/paths.h"
#include "writers/coordinate_format.h"
#include "writers/entity_counts.h"
#include "writers/vertex_positions.h"
#include "writers/vertex_without_position.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)";

class TGpxLines {
 public:
  TGpxLines(TTextWriter& output, const TTransformation& transform)
      : output_(output), positions_(transform) {}

  void Header(std::string_view inputPath) {
    output_.WriteLine(kDeclaration);
    line_ = R"(<gpx version="1.1" creator=")";
    line_ += kProgramBanner;
    line_ += R"(">)";
    output_.WriteLine(line_);
    output_.WriteLine("<metadata>");
    const std::string fileName = ExtractFileName(inputPath);
    Element("name", fileName);
    Element("desc", fileName);
    output_.WriteLine("</metadata>");
  }

  void Track(std::size_t number, const TPolyline& polyline) {
    output_.WriteLine("<trk>");
    line_ = "<name>";
    line_ += std::to_string(number);
    line_ += ' ';
    AppendXmlText(line_, polyline.Layer, TXmlEncoding::Ascii);
    line_ += "</name>";
    output_.WriteLine(line_);
    output_.WriteLine("<trkseg>");
    const std::size_t count = polyline.Vertices.size();
    TCoordinate first;
    for (std::size_t start = 0; start < count; start += TVertexPositions::kBlockSize) {
      const std::span<const TCoordinate> block = positions_.Block(polyline.Vertices, start);
      if (start == 0) first = block.front();
      for (std::size_t i = 0; i < block.size(); ++i) Point(block[i], number, start + i);
    }
    // The closing point: the first vertex again, the same text.
    if (polyline.Closed && count != 0) Point(first, number, 0);
    output_.WriteLine("</trkseg>");
    output_.WriteLine("</trk>");
  }

  void Footer() {
    output_.WriteLine("<extensions>");
    output_.WriteLine("</extensions>");
    output_.WriteLine("</gpx>");
  }

 private:
  void Element(std::string_view name, std::string_view text) {
    line_ = '<';
    line_ += name;
    line_ += '>';
    AppendXmlText(line_, text, TXmlEncoding::Ascii);
    line_ += "</";
    line_ += name;
    line_ += '>';
    output_.WriteLine(line_);
  }

  void Point(const TCoordinate& transformed, std::size_t entity, std::size_t index) {
    const TCoordinate wgs = RequirePosition(transformed, entity, index);
    line_ = R"(  <trkpt lat=")";
    AppendCoordinate(line_, wgs.Y, kGpxCoordinateWidth);
    line_ += R"(" lon=")";
    AppendCoordinate(line_, wgs.X, kGpxCoordinateWidth);
    line_ += R"("></trkpt>)";
    output_.WriteLine(line_);
  }

  TTextWriter& output_;
  TVertexPositions positions_;
  std::string line_;  // reused for every line, so its capacity is kept
};

}  // namespace

void WriteGpx(TTextWriter& output, const TPolylines& polylines,
              std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
              std::int32_t& lineCount, std::string_view inputPath,
              const TTransformation& transform) {
  ResetCounts(polylineCount, lwPolylineCount, lineCount);
  TGpxLines lines(output, transform);
  lines.Header(inputPath);
  for (std::size_t i = 0; i < polylines.size(); ++i) {
    CountEntity(polylines[i].Kind, polylineCount, lwPolylineCount, lineCount);
    lines.Track(i, polylines[i]);
  }
  lines.Footer();
}

}  // namespace vectrail
