// libFuzzer harness: any bytes as a drawing, read and written in both
// formats. Finds crashes, hangs and undefined behaviour on bad input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/drawing.h"
#include "core/text_reader.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/transformation.h"

namespace {

class TQuietHost : public vectrail::TDxfHost {
 public:
  void ShowStatus(std::string_view) override {}
  bool ReportGroupCodeError(std::string_view) override { return true; }
};

const std::string& DrawingPath() {
  static const std::string path =
      "/tmp/vectrail-fuzz-" + std::to_string(getpid()) + ".dxf";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vectrail;
  {
    std::FILE* file = std::fopen(DrawingPath().c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  TTextReader input(DrawingPath());
  TPolylines polylines;
  TQuietHost host;
  const bool invert = size > 0 && (data[0] & 1) != 0;
  if (!ReadEntities(input, "", polylines, invert, host)) return 0;
  std::int32_t polylineCount = 0, lwPolylineCount = 0, lineCount = 0;
  TTextWriter gpx("/dev/null");
  WriteGpx(gpx, polylines, polylineCount, lwPolylineCount, lineCount,
           DrawingPath(), TransformGaussKrueger);
  TTextWriter osm("/dev/null");
  WriteOsm(osm, polylines, polylineCount, lwPolylineCount, lineCount, true,
           TransformGaussKrueger);
  return 0;
}
