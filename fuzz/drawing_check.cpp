#include "fuzz/drawing_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/drawing.h"
#include "core/text_reader.h"
#include "core/text_writer.h"
#include "core/utf8.h"
#include "dxf/entity_reader.h"
#include "dxf/geodata.h"
#include "geodesy/prj_system.h"
#include "geodesy/system_name.h"
#include "geodesy/transformation.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

namespace {

constexpr std::string_view kName = "fuzz.dxf";
constexpr std::string_view kCommentCode = "999\n";
// A few bytes may ask for millions of points (a bulge of a thousand
// kilometres at a tolerance of a tenth of a micrometre), each the writers'
// honest work. The writers are checked on the entities up to this many
// vertices, so that an input takes milliseconds and the fuzzer searches on.
constexpr std::size_t kMaxWrittenVertices = std::size_t{1} << 16;
class TQuietHost : public TDxfHost {
 public:
  void ShowStatus(std::string_view) override {}
  bool ReportGroupCodeError(std::string_view) override { return true; }
};

// The system a leading comment names; Gauss-Krüger without one, or for a
// name that is no system.
TCoordinateSystem SystemIn(std::string_view bytes) {
  if (!bytes.starts_with(kCommentCode)) return kGaussKruegerSystem;
  const std::string_view rest = bytes.substr(kCommentCode.size());
  return ParseSystemName(rest.substr(0, rest.find('\n'))).value_or(kGaussKruegerSystem);
}

// Every `name="..."` attribute must hold a number within ±`limit`, blanks in
// front allowed. Returns what is wrong with the first one that does not.
std::optional<std::string> CheckNumbers(std::string_view text, std::string_view name,
                                        double limit) {
  const std::string opening = std::string(" ").append(name).append("=\"");
  for (std::size_t at = text.find(opening); at != std::string_view::npos;
       at = text.find(opening, at + 1)) {
    std::size_t first = at + opening.size();
    while (first < text.size() && text[first] == ' ') ++first;
    const std::size_t last = text.find('"', first);
    if (last == std::string_view::npos) return "unterminated " + std::string(name);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
    const std::string shown(text.substr(first, last - first));
    if (error != std::errc() || end != text.data() + last)
      return std::string(name) + " is no number: " + shown;
    if (!std::isfinite(value) || std::fabs(value) > limit)
      return std::string(name) + " is no position: " + shown;
  }
  return std::nullopt;
}

std::string CheckOutput(std::string_view text, std::string_view ending, bool utf8) {
  if (!text.ends_with(ending)) return "incomplete output";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\r' && c != '\n' && c != '\t')
      return "control character " + std::to_string(byte) + " in the output";
  }
  if (utf8 && !IsValidUtf8(text)) return "UTF-8 output that is not UTF-8";
  if (auto problem = CheckNumbers(text, "lat", 90.0)) return *problem;
  if (auto problem = CheckNumbers(text, "lon", 180.0)) return *problem;
  return {};
}

std::string CheckCounts(const TPolylines& polylines, std::int32_t polylineCount,
                        std::int32_t lwPolylineCount, std::int32_t lineCount) {
  const auto counted = static_cast<std::size_t>(polylineCount) +
                       static_cast<std::size_t>(lwPolylineCount) +
                       static_cast<std::size_t>(lineCount);
  // Curves and points are not among the counted kinds.
  const auto lineKinds = static_cast<std::size_t>(
      std::count_if(polylines.begin(), polylines.end(), [](const TPolyline& entity) {
        return entity.Kind == TEntityKind::Polyline || entity.Kind == TEntityKind::LwPolyline ||
               entity.Kind == TEntityKind::Line;
      }));
  return counted == lineKinds ? std::string() : "counts do not add up";
}

// Line `number` of the bytes (from 1), without its line end; empty beyond.
std::string_view LineAt(std::string_view bytes, std::int32_t number) {
  std::size_t begin = 0;
  for (std::int32_t line = 1; line < number; ++line) {
    begin = bytes.find('\n', begin);
    if (begin == std::string_view::npos) return {};
    ++begin;
  }
  if (number < 1) return {};
  return bytes.substr(begin, bytes.find('\n', begin) - begin);
}

bool NamesGeodata(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t last = line.find_last_not_of(" \t\r");
  return first != std::string_view::npos && line.substr(first, last - first + 1) == "GEODATA";
}

// The GEODATA search over the bytes in one chunk and in chunks of a few
// bytes, handed over three at a time, must find the same objects at the same
// lines: a hit cut by a chunk's end is found all the same. Their definitions
// are read as any text may be, and so is the input as a .prj.
std::string CheckGeodata(std::string_view bytes) {
  const auto search = [bytes](std::size_t chunk, std::size_t perRead) {
    std::size_t at = 0;
    return FindAllGeodataIn(
        [&](char* buffer, std::size_t size) {
          const std::size_t n = std::min({size, perRead, bytes.size() - at});
          std::copy_n(bytes.data() + at, n, buffer);
          at += n;
          return n;
        },
        chunk);
  };
  const std::vector<TFoundGeodata> whole = search(bytes.size() + 1, bytes.size() + 1);
  const std::vector<TFoundGeodata> pieces = search(1, 3);
  if (whole.size() != pieces.size()) return "the GEODATA search depends on the chunks";
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (!SameGeodata(whole[i].Geodata, pieces[i].Geodata) || whole[i].Line != pieces[i].Line)
      return "the GEODATA search depends on the chunks";
    if (!NamesGeodata(LineAt(bytes, whole[i].Line)))
      return "a GEODATA is told at line " + std::to_string(whole[i].Line) + ", where it is not";
    ReadGeodataSystem(whole[i].Geodata.Definition);
  }
  TTextReader head = TTextReader::FromBytes(bytes, std::string(kName));
  MayHoldGeodata(head);
  IdentifyPrjSystemByName(bytes);
  return {};
}

}  // namespace

std::string CheckDrawing(std::string_view bytes) {
  if (std::string problem = CheckGeodata(bytes); !problem.empty()) return problem;
  const TTransformation transform(SystemIn(bytes));
  // Every other input with curves, blocks, points and texts, and of those
  // every other with a tolerance far below the drawing's size.
  const TFixedCurveTolerance tolerance(bytes.size() % 8 < 4 ? 0.05 : 1e-3);
  const bool everything = bytes.size() % 4 >= 2;
  const TReadOptions options{.InvertVertices = bytes.size() % 2 == 1,
                             .Curves = everything,
                             .Blocks = everything,
                             .Points = everything,
                             .Texts = everything,
                             .Tolerance = &tolerance};

  TTextReader input = TTextReader::FromBytes(bytes, std::string(kName));
  TPolylines polylines;
  TQuietHost host;
  if (!ReadEntities(input, polylines, options, host)) return {};
  std::size_t vertices = 0;
  const auto beyond = std::find_if(polylines.begin(), polylines.end(), [&](const TPolyline& e) {
    vertices += e.Vertices.size();
    return vertices > kMaxWrittenVertices;
  });
  polylines.erase(beyond, polylines.end());

  std::int32_t polylineCount = 0, lwPolylineCount = 0, lineCount = 0;
  for (const bool gpx : {true, false}) {
    TTextWriter output;
    try {
      if (gpx) {
        WriteGpx(output, polylines, polylineCount, lwPolylineCount, lineCount, kName,
                 transform);
      } else {
        WriteOsm(output, polylines, polylineCount, lwPolylineCount, lineCount, true, transform);
      }
    } catch (const TVertexWithoutPosition& vertex) {
      // The vertex is told by its line in the drawing.
      if (vertex.EntityIndex() >= polylines.size() ||
          vertex.VertexIndex() >= polylines[vertex.EntityIndex()].Lines.size() ||
          polylines[vertex.EntityIndex()].Lines[vertex.VertexIndex()] <= 0)
        return "a vertex without a position is not found again";
      continue;
    }
    if (std::string problem =
            CheckOutput(output.Bytes(), gpx ? "</gpx>\r\n" : "</osm>\r\n", !gpx);
        !problem.empty())
      return (gpx ? "GPX: " : "OSM: ") + problem;
    if (std::string problem = CheckCounts(polylines, polylineCount, lwPolylineCount, lineCount);
        !problem.empty())
      return problem;
  }
  return {};
}

}  // namespace vectrail
