// The GPX 1.1 file: one track per entity of the drawing, one track point per
// vertex; with points, a waypoint for each POINT, all before the tracks. Declared ISO-8859-1
// but written in pure ASCII: every letter beyond it stands as a character reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "geodesy/coordinate.h"
#include "geodesy/transformation.h"
#include "writers/entity_formatter.h"

namespace vectrail {

struct TGpxOptions {
  // Each POINT entity a waypoint instead of a track; the tracks' text is
  // deferred behind the waypoints (TEntityFormatter::Deferred).
  bool Points = false;
  // Every track point and waypoint with its vertex's Z as height, in the
  // drawing's units.
  bool Heights = false;
};

// One track per entity, named by its number and layer, or with points one
// waypoint per POINT, named the same way. `inputPath` is the drawing's path;
// its file-name part names the file in the metadata.
class TGpxFormatter final : public TEntityFormatter {
 public:
  explicit TGpxFormatter(std::string_view inputPath, TGpxOptions options = {});

  void Header(TTextWriter& output) override;
  void Footer(TTextWriter& output) override;
  void Begin(TTextWriter& output, TEntityPlace place, const TPolylineView& entity) override;
  void Vertices(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                std::size_t first, std::span<const TCoordinate> positions) override;
  void End(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
           const TCoordinate& start) override;
  bool Defers() const override { return options_.Points; }
  bool Deferred(const TPolylineView& entity) const override;

 private:
  bool IsWaypoint(const TPolylineView& entity) const;
  void Element(TTextWriter& output, std::string_view name, std::string_view text);
  void Name(TTextWriter& output, TEntityPlace place, std::string_view layer);
  void Point(TTextWriter& output, const TCoordinate& wgs, double height);
  void Waypoint(TTextWriter& output, TEntityPlace place, const TPolylineView& entity,
                const TCoordinate& wgs, double height);

  std::string fileName_;
  TGpxOptions options_;
  std::string line_;  // reused for every line, so its capacity is kept
};

// Writes the whole file on one thread and sets the three counts to the
// entities written of each kind. Raises TIoError when a write fails and
// TVertexWithoutPosition at a vertex that the transformation cannot place.
void WriteGpx(TTextWriter& output, const TPolylines& polylines, std::int32_t& polylineCount,
              std::int32_t& lwPolylineCount, std::int32_t& lineCount,
              std::string_view inputPath, const TTransformation& transform,
              TGpxOptions options = {});

}  // namespace vectrail
