/*
 * Turns control points into a statement that places a drawing. Points given by hand take
 * precedence over the world file, which is then read only to tell whether it says something else.
 * The map system is settled next, since a fit means nothing without one in metres, and only then
 * are the points fitted and the worst residual held against the tolerance. Each failure returns at
 * once with its fault and no Stated, so a caller finds a placing, a fault, or neither where there
 * is nothing to place by.
 */
#include "conversion/control_placing.h"

#include <cstdint>
#include <string_view>

#include "conversion/control_points.h"
#include "core/file_beside.h"
#include "core/paths.h"

namespace vectrail {

namespace {

// A world file holds a line or two.
constexpr std::uint64_t kMaxWorldFileBytes = 1 << 20;

// Compares coordinates exactly and pair by pair, leaving names out: the same points in another
// order count as different, and so does one changed in its last digit.
bool SamePlaces(const std::vector<TControlPoint>& a, const std::vector<TControlPoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Drawing.X != b[i].Drawing.X || a[i].Drawing.Y != b[i].Drawing.Y ||
        a[i].Map.X != b[i].Map.X || a[i].Map.Y != b[i].Map.Y)
      return false;
  return true;
}

}  // namespace

TControlPlacing PlaceByControlPoints(const std::string& inputFileName,
                                     const std::vector<TControlPoint>& byHand,
                                     double toleranceMetres, const TSystemChoice& choice,
                                     const TStatement& statement, TFileSystem& fileSystem) {
  TControlPlacing placing;
  const std::string worldPath = FileBeside(inputFileName, ".wld", ".WLD", fileSystem);
  placing.WorldFile = ExtractFileName(worldPath);
  std::vector<TControlPoint> points = byHand;
  if (!byHand.empty()) {
    // Points taken over from the world file (the window's dialog fills
    // its table from it) are its own, not others in its place.
    if (!worldPath.empty()) {
      const std::optional<std::string> text =
          ReadSmallText(worldPath, kMaxWorldFileBytes, fileSystem);
      // A world file that is too large or does not parse counts as not used, but raises no fault
      // here, because the points given by hand place the drawing without it.
      placing.WorldFileNotUsed = !text || !SamePlaces(ParseWorldFile(*text).Points, byHand);
    }
  } else {
    if (worldPath.empty()) return placing;
    const std::optional<std::string> text =
        ReadSmallText(worldPath, kMaxWorldFileBytes, fileSystem);
    if (!text) {
      // Not a line of it is at fault, but its size.
      placing.Fault = TControlFault::UnreadableWorldFile;
      placing.Detail = "it holds more than " + ByteCapText(kMaxWorldFileBytes) +
                       ", where a world file holds two short lines";
      return placing;
    }
    TControlPointsRead read = ParseWorldFile(*text);
    if (!read.Error.empty()) {
      placing.Fault = TControlFault::UnreadableWorldFile;
      placing.Line = read.ErrorLine;
      placing.Detail = read.Error;
      return placing;
    }
    points = std::move(read.Points);
  }

  // Two placings, neither of which can be told to be the right one.
  if (byHand.empty() && !choice.Named && statement.Stated &&
      statement.Stated->Source == TStatementSource::Geodata) {
    // Points given by hand or a system chosen by name each settle this, as either makes the
    // condition above false.
    placing.Fault = TControlFault::GeodataToo;
    return placing;
  }
  // The map system: chosen by hand, or named by the .prj beside the drawing.
  TStatedSystem stated;
  // A system chosen by hand wins over the .prj, whose statement is then not consulted.
  if (choice.Named) {
    stated.System = *choice.Named;
    stated.Label = choice.Label;
    stated.Words = choice.Label;
    stated.Source = TStatementSource::Chosen;
  } else if (statement.Stated && statement.Stated->Source == TStatementSource::Prj) {
    stated = *statement.Stated;
  } else {
    placing.Fault = TControlFault::NoSystem;
    return placing;
  }
  // The residuals are compared with a tolerance in metres, which coordinates in degrees could not
  // meet sensibly.
  if (IsGeographic(stated.System)) {
    placing.Fault = TControlFault::Geographic;
    placing.Label = stated.Label;
    return placing;
  }

  const TSimilarityFitRead fitted = FitSimilarity(points);
  switch (fitted.Fault) {
    case TFitFault::None: break;
    case TFitFault::OneMapPoint: placing.Fault = TControlFault::OneMapPoint; return placing;
    // Shares the fault of a scale outside the limits, so the Scale reported below may itself not
    // be finite.
    case TFitFault::NotFinite:
    case TFitFault::ScaleOutOfRange:
      placing.Fault = TControlFault::ScaleOutOfRange;
      placing.Scale = static_cast<double>(fitted.Fit.Grid.Scale());
      return placing;
    case TFitFault::NoPoints:
    case TFitFault::OneDrawingPoint:
      placing.Fault = TControlFault::OneDrawingPoint;
      return placing;
  }
  const TSimilarityFit& fit = fitted.Fit;
  // Residuals run parallel to the points, so Worst indexes both. A residual equal to the tolerance
  // passes: at 0.1, a worst of 0.25 is refused.
  const double worst = static_cast<double>(fit.Residuals[fit.Worst]);
  if (worst > toleranceMetres) {
    placing.Fault = TControlFault::PointOff;
    placing.PointName = points[fit.Worst].Name;
    placing.Residual = worst;
    return placing;
  }
  stated.LocalGrid = fit.Grid;
  stated.Control = TControlSummary{points.size(), static_cast<double>(fit.Rms), worst,
                                   points[fit.Worst].Name};
  placing.Stated = std::move(stated);
  return placing;
}

}  // namespace vectrail
