/*
 * Generates a DXF drawing as text, using no random input, so the same vertex count gives the same
 * bytes. One TDrawingWriter and one TWalk pass through all rounds: the writer carries the text
 * buffer and the handle counter, the walk the current position, so each entity goes on from where
 * the last one stopped. The totals are added up by hand beside the calls and have to follow any
 * change to what a round writes. BenchmarkDrawing keeps such a drawing in a temporary file for the
 * life of the process.
 */
#include "benchmark_drawing.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <unistd.h>

namespace vectrail::bench {

namespace {

constexpr std::size_t kFlushSize = std::size_t{1} << 20;
constexpr std::size_t kLwPolylineVertices = 60;
constexpr std::size_t kPolylineVertices = 25;
constexpr double kStartEasting = 3456000.0;
constexpr double kStartNorthing = 5567000.0;
// The walk stays in strip 3: at this easting it turns back west, a street further north.
constexpr double kEastLimit = 3560000.0;
constexpr double kStreetSpacing = 100.0;

class TDrawingWriter {
 public:
  // A failed open throws from the constructor, so the destructor does not run and fclose never
  // gets a null pointer.
  explicit TDrawingWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) throw std::runtime_error("cannot create " + path);
  }
  // Closes the file without writing the buffer; whatever was added since the last Flush is lost
  // unless the caller flushes first.
  ~TDrawingWriter() { std::fclose(file_); }

  // A group with a right-aligned code, as AutoCAD writes them.
  void Group(int code, std::string_view value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    const std::size_t width = static_cast<std::size_t>(end - digits);
    // Pads to three characters: 5 becomes "  5", while 100 stays as it is.
    if (width < 3) buffer_.append(3 - width, ' ');
    buffer_.append(digits, end).append("\r\n").append(value).append("\r\n");
    if (buffer_.size() >= kFlushSize) Flush();
  }

  void Coordinate(int code, double value) {
    char text[32];
    // to_chars ignores the locale, so the decimal separator is a point everywhere; 3456000.0
    // becomes "3456000.000".
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
    Group(code, std::string_view(text, static_cast<std::size_t>(end - text)));
  }

  void Handle() {
    char text[16];
    // Counts up before writing, so the first handle is hexadecimal 101 and none repeats within a
    // drawing.
    const auto end = std::to_chars(text, text + sizeof text, ++handle_, 16).ptr;
    Group(5, std::string_view(text, static_cast<std::size_t>(end - text)));
  }

  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      throw std::runtime_error("cannot write the benchmark drawing");
    buffer_.clear();
  }

 private:
  std::FILE* file_;
  std::string buffer_;
  unsigned handle_ = 0x100;
};

// A walk along streets: every vertex a few metres on from the last.
struct TWalk {
  double X = kStartEasting;
  double Y = kStartNorthing;
  unsigned Step = 0;

  // Eastward steps run from 1.25 to 4.316. The northward part swings between -0.75 and 0.758 and
  // averages 0.004 over five steps, so a street stays almost level until the jump at its end.
  void Next() {
    ++Step;
    X += 1.25 + static_cast<double>(Step % 7) * 0.511;
    Y += static_cast<double>(Step % 5) * 0.377 - 0.75;
    if (X > kEastLimit) {
      X = kStartEasting;
      Y += kStreetSpacing;
    }
  }
};

// The literals are split after \xDF and \xFC because a hex escape takes in every hex digit that
// follows: in one piece, the "e" or "c" would become part of the escape.
constexpr std::string_view kLayers[] = {
    "Stra\xDF"
    "e",
    "Geb\xE4ude", "Gew\xE4sser",
    "Flurst\xFC"
    "cke Au\xDF"
    "enbereich"};

void WriteHeader(TDrawingWriter& out) {
  out.Group(0, "SECTION");
  out.Group(2, "HEADER");
  out.Group(9, "$ACADVER");
  out.Group(1, "AC1015");
  out.Group(9, "$DWGCODEPAGE");
  // Has to agree with the single-byte umlauts in kLayers and WriteText.
  out.Group(3, "ANSI_1252");
  out.Group(0, "ENDSEC");
  out.Group(0, "SECTION");
  out.Group(2, "ENTITIES");
}

void WriteEntityStart(TDrawingWriter& out, std::string_view type, std::string_view layer,
                      std::string_view subclass) {
  out.Group(0, type);
  out.Handle();
  out.Group(100, "AcDbEntity");
  out.Group(8, layer);
  out.Group(100, subclass);
}

void WriteLwPolyline(TDrawingWriter& out, std::string_view layer, TWalk& walk, bool closed) {
  WriteEntityStart(out, "LWPOLYLINE", layer, "AcDbPolyline");
  // The announced vertex count is a literal and has to change together with kLwPolylineVertices.
  out.Group(90, "60");
  out.Group(70, closed ? "1" : "0");
  out.Group(43, "0.0");
  // The walk moves on after every vertex, the last included, so the next entity starts one step
  // further on.
  for (std::size_t i = 0; i < kLwPolylineVertices; ++i, walk.Next()) {
    out.Coordinate(10, walk.X);
    out.Coordinate(20, walk.Y);
  }
}

void WritePolyline(TDrawingWriter& out, std::string_view layer, TWalk& walk) {
  WriteEntityStart(out, "POLYLINE", layer, "AcDb3dPolyline");
  out.Group(66, "1");
  out.Coordinate(10, 0.0);
  out.Coordinate(20, 0.0);
  out.Coordinate(30, 0.0);
  // Flag 9 is 1 for closed plus 8 for a 3D polyline; the 32 on each vertex below marks it as a 3D
  // polyline vertex.
  out.Group(70, "9");
  for (std::size_t i = 0; i < kPolylineVertices; ++i, walk.Next()) {
    WriteEntityStart(out, "VERTEX", layer, "AcDbVertex");
    out.Group(100, "AcDb3dPolylineVertex");
    out.Coordinate(10, walk.X);
    out.Coordinate(20, walk.Y);
    out.Coordinate(30, 100.0 + static_cast<double>(i) * 0.125);
    out.Group(70, "32");
  }
  WriteEntityStart(out, "SEQEND", layer, "AcDbEntity");
}

void WriteLine(TDrawingWriter& out, std::string_view layer, TWalk& walk) {
  WriteEntityStart(out, "LINE", layer, "AcDbLine");
  out.Coordinate(10, walk.X);
  out.Coordinate(20, walk.Y);
  out.Coordinate(30, 0.0);
  // A single step between the two ends and none after: the five lines of a round form a chain,
  // each starting where the last one ended.
  walk.Next();
  out.Coordinate(11, walk.X);
  out.Coordinate(21, walk.Y);
  out.Coordinate(31, 0.0);
}

// Passed over by the extraction, but read all the same.
void WriteText(TDrawingWriter& out, std::string_view layer, const TWalk& walk) {
  WriteEntityStart(out, "TEXT", layer, "AcDbText");
  out.Coordinate(10, walk.X);
  out.Coordinate(20, walk.Y);
  out.Coordinate(30, 0.0);
  out.Group(40, "2.5");
  out.Group(1,
            "Hauptstra\xDF"
            "e 12");
  out.Group(100, "AcDbText");
}

}  // namespace

TBenchmarkDrawing WriteBenchmarkDrawing(const std::string& path, std::size_t minimumVertices) {
  TBenchmarkDrawing drawing;
  drawing.Path = path;
  {
    TDrawingWriter out(path);
    WriteHeader(out);
    TWalk walk;
    // A round adds 60 + 25 + 10 = 95 vertices and is always completed, so a minimum of 1,000,000
    // gives 10,527 rounds and 1,000,065 vertices. A minimum of 0 leaves the entities section
    // empty.
    for (std::size_t round = 0; drawing.Vertices < minimumVertices; ++round) {
      const std::string_view layer = kLayers[round % std::size(kLayers)];
      const bool closed = round % 2 == 1;
      WriteLwPolyline(out, layer, walk, closed);
      WritePolyline(out, layer, walk);
      for (int i = 0; i < 5; ++i) WriteLine(out, layer, walk);
      WriteText(out, layer, walk);
      drawing.Entities += 7;
      drawing.Vertices += kLwPolylineVertices + kPolylineVertices + 10;
      // The 3D polyline is closed in every round, the LWPOLYLINE only in odd ones.
      drawing.ClosedEntities += closed ? 2 : 1;
      ++drawing.PassedOver;
    }
    out.Group(0, "ENDSEC");
    out.Group(0, "EOF");
    // Needed before the block ends, as the destructor drops unwritten text. The end of the block
    // then closes the file, so file_size below sees the full length.
    out.Flush();
  }
  drawing.Bytes = std::filesystem::file_size(path);
  return drawing;
}

namespace {

class TTemporaryDrawing {
 public:
  explicit TTemporaryDrawing(std::size_t minimumVertices)
      : drawing_(WriteBenchmarkDrawing(
            (std::filesystem::temp_directory_path() /
             ("vectrail-benchmark-" + std::to_string(::getpid()) + ".dxf"))
                .string(),
            minimumVertices)) {}
  ~TTemporaryDrawing() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(drawing_.Path, ignored);
  }

  const TBenchmarkDrawing& Drawing() const { return drawing_; }

 private:
  TBenchmarkDrawing drawing_;
};

}  // namespace

const TBenchmarkDrawing& BenchmarkDrawing(std::size_t minimumVertices) {
  // Built on the first call only; later calls get the same drawing, whatever count they pass.
  static const TTemporaryDrawing drawing(minimumVertices);
  return drawing.Drawing();
}

}  // namespace vectrail::bench
