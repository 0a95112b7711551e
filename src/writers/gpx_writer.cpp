#include "writers/gpx_writer.h"

#include <cmath>
#include <span>
#include <string>

#include "core/banner.h"
#include "core/paths.h"
#include "writers/coordinate_format.h"
#include "writers/height_format.h"
#include "writers/vertex_without_position.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)";

// A height that is not a number has no text that a reader takes: the point
// goes without one.
void AppendElevation(std::string& line, double height) {
  if (!std::isfinite(height)) return;
  line += "<ele>";
  AppendHeight(line, height);
  line += "</ele>";
}

bool IsPoint(const TPolylineView& entity) { return entity.Kind == TEntityKind::Point; }

}  // namespace

TGpxFormatter::TGpxFormatter(const TTransformation& transform, std::string_view inputPath,
                             TGpxOptions options)
    : positions_(transform), fileName_(ExtractFileName(inputPath)), options_(options) {}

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
  if (options_.Points && IsPoint(polyline)) {
    Waypoints(output, place, polyline);
    return;
  }
  output.WriteLine("<trk>");
  Name(output, place, polyline.Layer);
  output.WriteLine("<trkseg>");
  const std::size_t count = polyline.Vertices.size();
  TCoordinate first;
  for (std::size_t start = 0; start < count; start += TVertexPositions::kBlockSize) {
    const std::span<const TCoordinate> block = positions_.Block(polyline.Vertices, start);
    if (start == 0) first = block.front();
    for (std::size_t i = 0; i < block.size(); ++i)
      Point(output, block[i], polyline.Vertices[start + i].Z, place.Index, start + i);
  }
  // The closing point: the first vertex again, the same text.
  if (polyline.Closed && count != 0)
    Point(output, first, polyline.Vertices.front().Z, place.Index, 0);
  output.WriteLine("</trkseg>");
  output.WriteLine("</trk>");
}

bool TGpxFormatter::Deferred(const TPolylineView& entity) const { return !IsPoint(entity); }

// A waypoint for each vertex: a POINT has one.
void TGpxFormatter::Waypoints(TTextWriter& output, TEntityPlace place,
                              const TPolylineView& point) {
  for (std::size_t start = 0; start < point.Vertices.size();
       start += TVertexPositions::kBlockSize) {
    const std::span<const TCoordinate> block = positions_.Block(point.Vertices, start);
    for (std::size_t i = 0; i < block.size(); ++i) {
      const TCoordinate wgs = RequirePosition(block[i], place.Index, start + i);
      line_ = R"(<wpt lat=")";
      AppendCoordinate(line_, wgs.Y, kGpxCoordinateWidth);
      line_ += R"(" lon=")";
      AppendCoordinate(line_, wgs.X, kGpxCoordinateWidth);
      line_ += R"(">)";
      output.WriteLine(line_);
      // The schema wants the height before the name.
      if (options_.Heights) {
        line_.clear();
        AppendElevation(line_, point.Vertices[start + i].Z);
        if (!line_.empty()) output.WriteLine(line_);
      }
      Name(output, place, point.Layer);
      output.WriteLine("</wpt>");
    }
  }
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

// "<name>3 Layer</name>": the entity's number in the drawing and its layer.
void TGpxFormatter::Name(TTextWriter& output, TEntityPlace place, std::string_view layer) {
  line_ = "<name>";
  line_ += std::to_string(place.Index);
  line_ += ' ';
  AppendXmlText(line_, layer, TXmlEncoding::Ascii);
  line_ += "</name>";
  output.WriteLine(line_);
}

void TGpxFormatter::Point(TTextWriter& output, const TCoordinate& transformed, double height,
                          std::size_t entity, std::size_t index) {
  const TCoordinate wgs = RequirePosition(transformed, entity, index);
  const bool heights = options_.Heights;
  output.ComposeLine([&wgs, height, heights](std::string& line) {
    line += R"(  <trkpt lat=")";
    AppendCoordinate(line, wgs.Y, kGpxCoordinateWidth);
    line += R"(" lon=")";
    AppendCoordinate(line, wgs.X, kGpxCoordinateWidth);
    line += R"(">)";
    if (heights) AppendElevation(line, height);
    line += R"(</trkpt>)";
  });
}

void WriteGpx(TTextWriter& output, const TPolylines& polylines, std::int32_t& polylineCount,
              std::int32_t& lwPolylineCount, std::int32_t& lineCount,
              std::string_view inputPath, const TTransformation& transform,
              TGpxOptions options) {
  TGpxFormatter formatter(transform, inputPath, options);
  WriteEntities(output, polylines, formatter, polylineCount, lwPolylineCount, lineCount);
}

}  // namespace vectrail
