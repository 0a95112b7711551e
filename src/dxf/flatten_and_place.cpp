/*
 * Converts between vertices and vectors to rework an entity in place, keeping its vertices and
 * source lines paired by index. Bulges have to be flattened before the points are converted,
 * placed or reversed, because they match the vertices by index and are measured in the entity's
 * own coordinates.
 */
#include "dxf/flatten_and_place.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "dxf/geometry/bulge.h"
#include "dxf/geometry/ocs.h"

namespace vectrail {

namespace {

TVector3 PointOf(const TVertex& v) { return {v.X, v.Y, v.Z}; }
TVertex VertexOf(const TVector3& p) { return {p.X, p.Y, p.Z}; }

}  // namespace

double ToleranceNear(const TCurveTolerance& tolerance, const TAffine* placement,
                     const TVector3& near) {
  const TVector3 world = placement != nullptr ? placement->Apply(near) : near;
  double value = tolerance.InDrawingUnits(VertexOf(world));
  if (placement != nullptr) {
    double squares = 0.0;
    for (const auto& row : placement->M)
      for (int column = 0; column < 3; ++column) squares += row[column] * row[column];
    // A uniform scale of 2 gives squares = 12, so a tolerance of 0.01 becomes about 0.0029. An
    // all-zero linear part skips the division by zero.
    if (squares > 0.0) value /= std::sqrt(squares);
  }
  return value;
}

void FlattenBulges(TPolyline& entity, std::span<const double> bulges, double tolerance) {
  const std::vector<TVertex>& given = entity.Vertices;
  const std::vector<std::int32_t>& givenLines = entity.Lines;
  const std::size_t count = given.size();
  if (count == 0 || bulges.size() != count ||
      std::all_of(bulges.begin(), bulges.end(), [](double b) { return b == 0.0; }))
    return;
  const auto point = [&](std::size_t i) { return PointOf(given[i]); };
  std::vector<TVector3> points{point(0)};
  std::vector<std::int32_t> lines{givenLines.front()};
  const std::size_t segments = entity.Closed ? count : count - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::size_t next = (i + 1) % count;
    // A straight segment, or a bulge that yields no arc, still adds its end point, so the pop
    // below always removes exactly that point.
    if (bulges[i] == 0.0 ||
        !AppendBulgeSegment(point(i), point(next), bulges[i], tolerance, points))
      points.push_back(point(next));
    // The closing segment's end point is the first vertex, given already.
    if (next == 0) points.pop_back();
    // Points new in this segment take its start line; then the end vertex gets its own line back.
    // On the closing segment the end is already popped, so only arc points remain.
    lines.resize(points.size(), givenLines[i]);
    if (next != 0) lines.back() = givenLines[next];
  }
  // `given` refers to these vertices, so they are cleared only once every segment is built.
  entity.Vertices.clear();
  for (const TVector3& p : points) entity.Vertices.push_back(VertexOf(p));
  entity.Lines = std::move(lines);
}

void OcsToWorld(TPolyline& entity, const TVector3& extrusion) {
  constexpr TVector3 kDefault{0.0, 0.0, 1.0};
  if (extrusion == kDefault || !OcsOf(extrusion)) return;
  for (TVertex& v : entity.Vertices) v = VertexOf(OcsToWcs(extrusion, PointOf(v)));
}

void Place(TPolyline& entity, const TAffine& placement) {
  for (TVertex& v : entity.Vertices) v = VertexOf(placement.Apply(PointOf(v)));
}

void Invert(TPolyline& entity) {
  std::reverse(entity.Vertices.begin(), entity.Vertices.end());
  std::reverse(entity.Lines.begin(), entity.Lines.end());
}

bool IsWritable(const TCurvePoints& curve) {
  return curve.Fault == TCurveFault::None && curve.Points.size() >= 2;
}

bool IsClosed(const TCurvePoints& curve) {
  return curve.Points.size() > 2 && curve.Points.front() == curve.Points.back();
}

void AppendCurve(TPolyline& entity, const TCurvePoints& curve, std::int32_t line) {
  // entity.Closed is not set here: the caller must set it, or the closing segment is lost.
  const std::size_t count = curve.Points.size() - (IsClosed(curve) ? 1 : 0);
  entity.Vertices.reserve(entity.Vertices.size() + count);
  entity.Lines.reserve(entity.Lines.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    entity.Vertices.push_back(VertexOf(curve.Points[i]));
    entity.Lines.push_back(line);
  }
}

}  // namespace vectrail
