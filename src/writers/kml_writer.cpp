/*
 * Turns entities into lines of KML: Header declares the Styles, each entity takes Begin, Vertices
 * for its blocks of positions and End, and Footer closes the Document. Begin leaves a coordinates
 * element open, which the tuples fill and End closes. Folders are opened here but closed by the
 * ordered stage, so its Finish must come before Footer. No text in line_ is carried from one call
 * to the next.
 */
#include "writers/kml_writer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/paths.h"
#include "writers/aci_colours.h"
#include "writers/coordinate_format.h"
#include "writers/height_format.h"
#include "writers/kml_folders.h"
#include "writers/point_attributes.h"
#include "writers/xml_text.h"

namespace vectrail {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Only the low eight bits count, so a caller may pass a shifted colour without masking it.
void AppendHexByte(std::string& out, std::uint32_t byte) {
  out += kHexDigits[(byte >> 4) & 0xF];
  out += kHexDigits[byte & 0xF];
}

// The Style of a colour, its line and its icon alike.
void AppendStyleBody(std::string& out, std::uint32_t rgb) {
  out += "<LineStyle><color>";
  AppendKmlColour(out, rgb);
  out += "</color></LineStyle><IconStyle><color>";
  AppendKmlColour(out, rgb);
  out += "</color></IconStyle>";
}

bool IsPoint(const TPolylineView& entity) { return IsPointKind(entity.Kind); }

}  // namespace

// The lowest byte of the colour is blue, which KML wants first: 0x123456 becomes "ff563412".
void AppendKmlColour(std::string& out, std::uint32_t rgb) {
  out += "ff";
  AppendHexByte(out, rgb);
  AppendHexByte(out, rgb >> 8);
  AppendHexByte(out, rgb >> 16);
}

TKmlFormatter::TKmlFormatter(std::string_view inputPath, TKmlOptions options)
    : fileName_(ExtractFileName(inputPath)), options_(options) {}

void TKmlFormatter::Header(TTextWriter& output) {
  output.WriteLine(R"(<?xml version="1.0" encoding="UTF-8"?>)");
  output.WriteLine(R"(<kml xmlns="http://www.opengis.net/kml/2.2">)");
  output.WriteLine("<Document>");
  line_ = "<name>";
  AppendXmlText(line_, fileName_, TXmlEncoding::Utf8);
  line_ += "</name>";
  output.WriteLine(line_);
  // Every colour index, so that any run of entities may refer to its own.
  for (std::uint32_t index = 0; index < kAciColours.size(); ++index) {
    line_ = R"(<Style id="aci)";
    line_ += std::to_string(index);
    line_ += R"(">)";
    AppendStyleBody(line_, kAciColours[index]);
    line_ += "</Style>";
    output.WriteLine(line_);
  }
}

void TKmlFormatter::Footer(TTextWriter& output) {
  output.WriteLine("</Document>");
  output.WriteLine("</kml>");
}

std::unique_ptr<TOrderedStage> TKmlFormatter::MakeOrderedStage() const {
  return std::make_unique<TKmlFolders>();
}

// A run of a layer's entities starts with its Folder line.
void TKmlFormatter::Begin(TTextWriter& output, TEntityPlace place,
                          const TPolylineView& entity) {
  // The previous layer comes with the place, so the test does not depend on what this formatter
  // wrote before. The first entity has none before it and needs its Folder line in any case.
  if (place.Index == 0 || place.PreviousLayer != entity.Layer) {
    line_ = kKmlFolderStart;
    AppendXmlText(line_, entity.Layer, TXmlEncoding::Utf8);
    line_ += "</name>";
    output.WriteLine(line_);
  }
  line_ = "<Placemark><name>";
  // Without attributes the name is index and layer, counted from 0: the thirteenth entity, on
  // layer WALL, is "12 WALL".
  if (entity.Attributes.empty()) {
    line_ += std::to_string(place.Index);
    line_ += ' ';
    AppendXmlText(line_, entity.Layer, TXmlEncoding::Utf8);
  } else {
    // A survey point goes by its number, a text by its text.
    AppendXmlText(line_, entity.Attributes.front().second, TXmlEncoding::Utf8);
  }
  line_ += "</name>";
  if (const std::string others = OtherAttributesText(entity); !others.empty()) {
    line_ += "<description>";
    AppendXmlText(line_, others, TXmlEncoding::Utf8);
    line_ += "</description>";
  }
  // A negative TrueColour means that there is none; the entity then refers to a Style of the
  // Header by its colour index.
  if (entity.TrueColour >= 0) {
    line_ += "<Style>";
    AppendStyleBody(line_, RgbOf(entity));
    line_ += "</Style>";
  } else {
    line_ += "<styleUrl>#aci";
    // The cast keeps the index within 0 to 255, and to_string prints it as digits, not as a
    // character.
    line_ += std::to_string(static_cast<std::uint8_t>(entity.Colour));
    line_ += "</styleUrl>";
  }
  line_ += IsPoint(entity) ? "<Point>" : "<LineString><tessellate>1</tessellate>";
  // Without this element KML clamps the geometry to the ground and ignores the heights. The schema
  // wants it after tessellate and before coordinates.
  if (options_.Heights) line_ += "<altitudeMode>absolute</altitudeMode>";
  line_ += "<coordinates>";
  output.WriteLine(line_);
}

void TKmlFormatter::Vertices(TTextWriter& output, TEntityPlace /*place*/,
                             const TPolylineView& entity, std::size_t first,
                             std::span<const TCoordinate> positions) {
  // The positions are a block that starts at vertex `first`, so the heights need the offset: with
  // `first` 256, positions[3] goes with vertex 259.
  for (std::size_t i = 0; i < positions.size(); ++i)
    Tuple(output, positions[i], entity.Vertices[first + i].Z);
}

// The closing tuple: the first vertex again, the same text.
void TKmlFormatter::End(TTextWriter& output, TEntityPlace /*place*/,
                        const TPolylineView& entity, const TCoordinate& start) {
  // A Point holds a single tuple, so its closed flag is ignored. An entity without vertices has no
  // front() to read and gets no closing tuple.
  if (entity.Closed && !entity.Vertices.empty() && !IsPoint(entity))
    Tuple(output, start, entity.Vertices.front().Z);
  output.WriteLine(IsPoint(entity) ? "</coordinates></Point></Placemark>"
                                   : "</coordinates></LineString></Placemark>");
}

// "lon,lat" or "lon,lat,height" on a line of its own: blanks and line ends
// alike separate tuples.
void TKmlFormatter::Tuple(TTextWriter& output, const TCoordinate& wgs, double height) {
  // AppendHeight needs a finite value, so a vertex whose Z is NaN or infinite gets "lon,lat"
  // alone, while the others keep their heights.
  const bool heights = options_.Heights && std::isfinite(height);
  output.ComposeLine([&wgs, height, heights](std::string& line) {
    AppendLonLatHeight(line, wgs, height, heights);
  });
}

}  // namespace vectrail
