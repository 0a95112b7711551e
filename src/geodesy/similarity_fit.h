// The similarity (shift, turn, one scale) that carries a drawing's local
// coordinates onto a map grid, fitted to control points: points whose
// drawing and map coordinates are both known.
//
// With the drawing points p_i and the map points P_i taken about their
// centroids c and C (d_i = p_i − c, D_i = P_i − C), the least-squares
// four-parameter transformation P = C + [a −b; b a]·(p − c) has
//
//   a = Σ (d_x·D_x + d_y·D_y) / Σ |d|²,   b = Σ (d_x·D_y − d_y·D_x) / Σ |d|²
//
// (Wolf & Ghilani, Adjustment Computations, the 2D conformal coordinate
// transformation). Two points give the exact similarity, one a shift alone.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "geodesy/coordinate.h"
#include "geodesy/local_grid.h"

namespace vectrail {

struct TControlPoint {
  std::string Name;     // as the statuses name it: "P7", "line 2"
  TCoordinate Drawing;  // in the drawing's units
  TCoordinate Map;      // in the map grid's metres
};

struct TSimilarityFit {
  TLocalGrid Grid;
  // Per point, how far the fit puts its drawing point from its map point,
  // in map metres; nought, but for rounding, for one or two points.
  std::vector<Extended> Residuals;
  Extended Rms = 0.0L;    // √(Σ residual² / n)
  std::size_t Worst = 0;  // the index of the largest residual
};

enum class TFitFault {
  None,
  NoPoints,
  OneDrawingPoint,  // every drawing point the same: no turn or scale to fit
  OneMapPoint,      // every map point the same: the fit puts the drawing at one point
  NotFinite,        // the fit's numbers overflow
  ScaleOutOfRange,  // the fit's scale lies outside the limits of local_grid.h
};

struct TSimilarityFitRead {
  TSimilarityFit Fit;  // ScaleOutOfRange: with its grid, to name its scale
  TFitFault Fault = TFitFault::None;
};

TSimilarityFitRead FitSimilarity(std::span<const TControlPoint> points);

}  // namespace vectrail
