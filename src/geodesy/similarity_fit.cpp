/*
 * Fits shift, turn and scale in two passes over the control points. The first sums products of
 * centroid-reduced coordinates into the grid's two coefficients; the second applies the finished
 * grid to each drawing point to measure residuals. The grid is checked in between, so a faulty fit
 * returns without residuals.
 */
#include "geodesy/similarity_fit.h"

#include <cmath>

namespace vectrail {

namespace {

// Divides by the number of points, so the caller must turn away an empty span first.
TCoordinate Centroid(std::span<const TControlPoint> points, TCoordinate TControlPoint::*which) {
  TCoordinate sum;
  for (const TControlPoint& point : points) {
    sum.X += (point.*which).X;
    sum.Y += (point.*which).Y;
  }
  const auto n = static_cast<Extended>(points.size());
  return {sum.X / n, sum.Y / n};
}

}  // namespace

TSimilarityFitRead FitSimilarity(std::span<const TControlPoint> points) {
  TSimilarityFitRead read;
  if (points.empty()) {
    read.Fault = TFitFault::NoPoints;
    return read;
  }
  TLocalGrid& grid = read.Fit.Grid;
  grid.Design = Centroid(points, &TControlPoint::Drawing);
  grid.Reference = Centroid(points, &TControlPoint::Map);
  if (points.size() > 1) {
    Extended dot = 0.0L, cross = 0.0L, norm = 0.0L, mapNorm = 0.0L;
    for (const TControlPoint& point : points) {
      const Extended dx = point.Drawing.X - grid.Design.X;
      const Extended dy = point.Drawing.Y - grid.Design.Y;
      const Extended mx = point.Map.X - grid.Reference.X;
      const Extended my = point.Map.Y - grid.Reference.Y;
      dot += dx * mx + dy * my;
      cross += dx * my - dy * mx;
      norm += dx * dx + dy * dy;
      mapNorm += mx * mx + my * my;
    }
    // Coinciding drawing points would make the divisor below zero.
    if (norm == 0.0L) {
      read.Fault = TFitFault::OneDrawingPoint;
      return read;
    }
    if (mapNorm == 0.0L) {
      read.Fault = TFitFault::OneMapPoint;
      return read;
    }
    // Both coefficients carry the scale. Drawing (0,0), (2,0) on map (10,10), (10,14) gives dot 0,
    // cross 4, norm 2: Cos 0, Sin 2, a quarter turn at scale 2.
    grid.Cos = dot / norm;
    grid.Sin = cross / norm;
  }
  switch (CheckLocalGrid(grid)) {
    case TGridFault::NotFinite: read.Fault = TFitFault::NotFinite; return read;
    case TGridFault::ScaleOutOfRange: read.Fault = TFitFault::ScaleOutOfRange; return read;
    case TGridFault::None: break;
  }
  Extended squares = 0.0L;
  for (const TControlPoint& point : points) {
    const TCoordinate placed = grid.Apply(point.Drawing);
    const Extended residual = std::hypot(placed.X - point.Map.X, placed.Y - point.Map.Y);
    squares += residual * residual;
    // Strictly greater, so the first of equal residuals stays the worst; the size before the push
    // is this point's index.
    if (!read.Fit.Residuals.empty() && residual > read.Fit.Residuals[read.Fit.Worst])
      read.Fit.Worst = read.Fit.Residuals.size();
    read.Fit.Residuals.push_back(residual);
  }
  read.Fit.Rms = std::sqrt(squares / static_cast<Extended>(points.size()));
  return read;
}

}  // namespace vectrail
