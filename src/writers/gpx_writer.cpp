/*
 * Writes a drawing as GPX: WriteGpx makes a formatter and WriteEntities calls it entity by entity.
 * IsWaypoint decides in Begin, Vertices and End alike whether an entity becomes waypoints or a
 * track, so the three agree on which tags are opened and closed. Most lines are built in the
 * shared line_, which each helper overwrites, so a line must be written out before the next helper
 * runs.
 */
#include "writers/gpx_writer.h"

#include <cmath>
#include <span>
#include <string>

#include "core/banner.h"
#include "core/paths.h"
#include "writers/coordinate_format.h"
#include "writers/height_format.h"
#include "writers/point_attributes.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)";

// A height that is not a number has no text that a reader takes: the point
// goes without one.
void AppendElevation(std::string& line, double height) {
  // Leaves `line` untouched for an infinite height or a NaN, which Waypoint relies on.
  if (!std::isfinite(height)) return;
  line += "<ele>";
  AppendHeight(line, height);
  line += "</ele>";
}

bool IsPoint(const TPolylineView& entity) { return IsPointKind(entity.Kind); }

// "HOEHE=101.5; CODE=7": the attributes after the first, which names the point.

}  // namespace

// Keeps its own copy of the file name, so `inputPath` need not outlive the constructor, and the
// directories stay out of the file.
TGpxFormatter::TGpxFormatter(std::string_view inputPath, TGpxOptions options)
    : fileName_(ExtractFileName(inputPath)), options_(options) {}

void TGpxFormatter::Header(TTextWriter& output) {
  output.WriteLine(kDeclaration);
  line_ = R"(<gpx version="1.1" creator=")";
  line_ += kProgramBanner;
  line_ += R"(">)";
  // Must go out before Element, which starts line_ afresh.
  output.WriteLine(line_);
  output.WriteLine("<metadata>");
  Element(output, "name", fileName_);
  Element(output, "desc", fileName_);
  output.WriteLine("</metadata>");
}

// Without the Points option a POINT is written as a track like any other entity.
bool TGpxFormatter::IsWaypoint(const TPolylineView& entity) const {
  return options_.Points && IsPoint(entity);
}

// A waypoint has no text but its vertices'.
void TGpxFormatter::Begin(TTextWriter& output, TEntityPlace place,
                          const TPolylineView& entity) {
  if (IsWaypoint(entity)) return;
  output.WriteLine("<trk>");
  Name(output, place, entity.Layer);
  output.WriteLine("<trkseg>");
}

void TGpxFormatter::Vertices(TTextWriter& output, TEntityPlace place,
                             const TPolylineView& entity, std::size_t first,
                             std::span<const TCoordinate> positions) {
  if (IsWaypoint(entity)) {
    for (std::size_t i = 0; i < positions.size(); ++i)
      Waypoint(output, place, entity, positions[i], entity.Vertices[first + i].Z);
    return;
  }
  // `positions` starts at vertex `first`, not at the entity's start, so the height is looked up at
  // first + i.
  for (std::size_t i = 0; i < positions.size(); ++i)
    Point(output, positions[i], entity.Vertices[first + i].Z);
}

// The closing point: the first vertex again, the same text.
void TGpxFormatter::End(TTextWriter& output, TEntityPlace /*place*/,
                        const TPolylineView& entity, const TCoordinate& start) {
  if (IsWaypoint(entity)) return;
  // A closed entity of 4 vertices thus gets 5 track points; an empty one gets a segment without
  // points.
  if (entity.Closed && !entity.Vertices.empty())
    Point(output, start, entity.Vertices.front().Z);
  output.WriteLine("</trkseg>");
  output.WriteLine("</trk>");
}

// Need not look at the Points option: it is asked only when Defers is true, which is that same
// option.
bool TGpxFormatter::Deferred(const TPolylineView& entity) const { return !IsPoint(entity); }

// A waypoint for each vertex: a POINT has one.
void TGpxFormatter::Waypoint(TTextWriter& output, TEntityPlace place,
                             const TPolylineView& entity, const TCoordinate& wgs,
                             double height) {
  line_ = R"(<wpt lat=")";
  // Y is the latitude and X the longitude. The field is 12 wide: 48.123456789 fills it,
  // 8.123456789 gets one leading blank.
  AppendCoordinate(line_, wgs.Y, kGpxCoordinateWidth);
  line_ += R"(" lon=")";
  AppendCoordinate(line_, wgs.X, kGpxCoordinateWidth);
  line_ += R"(">)";
  output.WriteLine(line_);
  // The schema wants the height before the name.
  if (options_.Heights) {
    line_.clear();
    AppendElevation(line_, height);
    // Still empty when the height was not finite; the test avoids a blank line in the file.
    if (!line_.empty()) output.WriteLine(line_);
  }
  if (entity.Attributes.empty()) {
    Name(output, place, entity.Layer);
  } else {
    // A survey point goes by its number, the first attribute's value.
    Element(output, "name", entity.Attributes.front().second);
    // A point whose other attributes give no text gets no description element at all.
    if (const std::string others = OtherAttributesText(entity); !others.empty())
      Element(output, "desc", others);
  }
  output.WriteLine("</wpt>");
}

void TGpxFormatter::Footer(TTextWriter& output) {
  output.WriteLine("<extensions>");
  output.WriteLine("</extensions>");
  output.WriteLine("</gpx>");
}

// `text` is escaped but `name` is not, so `name` must be a plain tag. Neither may view line_,
// which is overwritten first.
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
  // The number is the entity's index in the whole drawing, counted from 0, so waypoints and tracks
  // share one numbering and each sequence can have gaps.
  line_ = "<name>";
  line_ += std::to_string(place.Index);
  line_ += ' ';
  AppendXmlText(line_, layer, TXmlEncoding::Ascii);
  line_ += "</name>";
  output.WriteLine(line_);
}

void TGpxFormatter::Point(TTextWriter& output, const TCoordinate& wgs, double height) {
  const bool heights = options_.Heights;
  // Composed in the string the writer hands over instead of line_, with the height inside the same
  // line, unlike a waypoint's.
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
  TGpxFormatter formatter(inputPath, options);
  // The formatter defers its tracks when Points is set, and WriteEntities then holds them in
  // memory until the waypoints are out.
  WriteEntities(output, polylines, formatter, transform, polylineCount, lwPolylineCount,
                lineCount);
}

}  // namespace vectrail
