#include "writers/geojson_writer.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/entity_kind.h"
#include "writers/aci_colours.h"
#include "writers/coordinate_format.h"
#include "writers/height_format.h"

namespace vectrail {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsPoint(const TPolylineView& entity) { return IsPointKind(entity.Kind); }

}  // namespace

// RFC 8259, section 7: the quotation mark, the reverse solidus and the
// control characters escaped; the rest as it is, UTF-8.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

void TGeoJsonFormatter::Header(TTextWriter& output) {
  output.WriteLine(R"({"type":"FeatureCollection","features":[)");
}

void TGeoJsonFormatter::Footer(TTextWriter& output) { output.WriteLine("]}"); }

// Every Feature but the first follows a comma.
void TGeoJsonFormatter::Begin(TTextWriter& output, TEntityPlace place,
                              const TPolylineView& entity) {
  line_.clear();
  if (place.Index != 0) line_ += ',';
  line_ += R"({"type":"Feature","properties":{"name":)";
  if (entity.Attributes.empty()) {
    name_ = std::to_string(place.Index);
    name_ += ' ';
    name_ += entity.Layer;
  } else {
    // A survey point goes by its number, a text by its text.
    name_ = entity.Attributes.front().second;
  }
  AppendJsonString(line_, name_);
  line_ += R"(,"layer":)";
  AppendJsonString(line_, entity.Layer);
  line_ += R"(,"kind":)";
  AppendJsonString(line_, RowOf(entity.Kind).Name);
  line_ += R"(,"colour":"#)";
  const std::uint32_t rgb = RgbOf(entity);
  for (int shift = 20; shift >= 0; shift -= 4) line_ += kHexDigits[(rgb >> shift) & 0xF];
  line_ += '"';
  // A survey point's other attributes, each a property of its own.
  for (const auto& [tag, value] :
       entity.Attributes.subspan(entity.Attributes.empty() ? 0 : 1)) {
    line_ += ',';
    AppendJsonString(line_, tag);
    line_ += ':';
    AppendJsonString(line_, value);
  }
  line_ += R"(},"geometry":{"type":)";
  line_ += IsPoint(entity) ? R"("Point","coordinates":)" : R"("LineString","coordinates":[)";
  output.WriteLine(line_);
}

void TGeoJsonFormatter::Vertices(TTextWriter& output, TEntityPlace /*place*/,
                                 const TPolylineView& entity, std::size_t first,
                                 std::span<const TCoordinate> positions) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // A Point has one position.
    if (IsPoint(entity) && first + i != 0) return;
    Position(output, first + i != 0, positions[i], entity.Vertices[first + i].Z);
  }
}

// The closing position: the first vertex again, the same text.
void TGeoJsonFormatter::End(TTextWriter& output, TEntityPlace /*place*/,
                            const TPolylineView& entity, const TCoordinate& start) {
  if (IsPoint(entity)) {
    output.WriteLine("}}");
    return;
  }
  if (entity.Closed && !entity.Vertices.empty())
    Position(output, true, start, entity.Vertices.front().Z);
  output.WriteLine("]}}");
}

void TGeoJsonFormatter::Position(TTextWriter& output, bool following, const TCoordinate& wgs,
                                 double height) {
  const bool heights = options_.Heights && std::isfinite(height);
  output.ComposeLine([&wgs, height, heights, following](std::string& line) {
    if (following) line += ',';
    line += '[';
    AppendLonLatHeight(line, wgs, height, heights);
    line += ']';
  });
}

}  // namespace vectrail
