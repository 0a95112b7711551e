#include "writers/gpx_writer.h"

#include <span>
#include <string>

#include "core/banner.h"
#include "core/paths.h"
#include "writers/coordinate_format.h"
#include "writers/vertex_without_position.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)";

}  // namespace

TGpxFormatter::TGpxFormatter(const TTransformation& transform, std::string_view inputPath)
    : positions_(transform), fileName_(ExtractFileName(inputPath)) {}

void TGpxFormatter::Header(TTextWriter& output) {
  output.WriteLine(kDeclaration);
  line_ = R"(<gpx version="1.1" creator=")";
  line_ += kProgramBanner;
  line_ += R"(">)";
  output.WriteLine(line_);
  output.WriteLine("<metadata>");
  Element(output, "name", fileName_);
  Element(output, "desc", fileName_);
  output.WriteLine("</metadata>");
}

void TGpxFormatter::Entity(TTextWriter& output, TEntityPlace place,
                           const TPolylineView& polyline) {
  output.WriteLine("<trk>");
  line_ = "<name>";
  line_ += std::to_string(place.Index);
  line_ += ' ';
  AppendXmlText(line_, polyline.Layer, TXmlEncoding::Ascii);
  line_ += "</name>";
  output.WriteLine(line_);
  output.WriteLine("<trkseg>");
  const std::size_t count = polyline.Vertices.size();
  TCoordinate first;
  for (std::size_t start = 0; start < count; start += TVertexPositions::kBlockSize) {
    const std::span<const TCoordinate> block = positions_.Block(polyline.Vertices, start);
    if (start == 0) first = block.front();
    for (std::size_t i = 0; i < block.size(); ++i)
      Point(output, block[i], place.Index, start + i);
  }
  // The closing point: the first vertex again, the same text.
  if (polyline.Closed && count != 0) Point(output, first, place.Index, 0);
  output.WriteLine("</trkseg>");
  output.WriteLine("</trk>");
}

void TGpxFormatter::Footer(TTextWriter& output) {
  output.WriteLine("<extensions>");
  output.WriteLine("</extensions>");
  output.WriteLine("</gpx>");
}

void TGpxFormatter::Element(TTextWriter& output, std::string_view name, std::string_view text) {
  line_ = '<';
  line_ += name;
  line_ += '>';
  AppendXmlText(line_, text, TXmlEncoding::Ascii);
  line_ += "</";
  line_ += name;
  line_ += '>';
  output.WriteLine(line_);
}

void TGpxFormatter::Point(TTextWriter& output, const TCoordinate& transformed,
                          std::size_t entity, std::size_t index) {
  const TCoordinate wgs = RequirePosition(transformed, entity, index);
  output.ComposeLine([&wgs](std::string& line) {
    line += R"(  <trkpt lat=")";
    AppendCoordinate(line, wgs.Y, kGpxCoordinateWidth);
    line += R"(" lon=")";
    AppendCoordinate(line, wgs.X, kGpxCoordinateWidth);
    line += R"("></trkpt>)";
  });
}

void WriteGpx(TTextWriter& output, const TPolylines& polylines,
              std::int32_t& polylineCount, std::int32_t& lwPolylineCount,
              std::int32_t& lineCount, std::string_view inputPath,
              const TTransformation& transform) {
  TGpxFormatter formatter(transform, inputPath);
  WriteEntities(output, polylines, formatter, polylineCount, lwPolylineCount, lineCount);
}

}  // namespace vectrail
