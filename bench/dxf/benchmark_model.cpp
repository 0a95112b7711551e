/*
 * Reads the generated drawing into a model through the DXF reader and keeps it, so that benchmarks
 * asking for the same count share one reading.
 */
#include "benchmark_model.h"

#include <map>
#include <string_view>

#include "benchmark_drawing.h"
#include "core/text_reader.h"
#include "dxf/entity_reader.h"

namespace vectrail::bench {

namespace {

class TSilentHost : public TDxfHost {
 public:
  void ShowStatus(std::string_view) override {}
  bool ReportGroupCodeError(std::string_view) override { return true; }
};

}  // namespace

const TPolylines& BenchmarkModel(std::size_t minimumVertices) {
  static std::map<std::size_t, TPolylines> models;
  // A new count gets an empty model, which marks it as unread. Map entries keep their address, so
  // references handed out earlier stay valid.
  TPolylines& model = models[minimumVertices];
  if (model.empty()) {
    TTextReader input(BenchmarkDrawing(minimumVertices).Path);
    TSilentHost host;
    ReadEntities(input, model, false, host);
  }
  return model;
}

std::size_t VertexCount(const TPolylines& polylines) {
  std::size_t vertices = 0;
  for (const TPolyline& entity : polylines) vertices += entity.Vertices.size();
  return vertices;
}

}  // namespace vectrail::bench
