// A local drawing placed by control points: given by hand, or by the CAD
// world file beside it (NAME.wld). The fitted similarity becomes the local
// grid of the drawing's statement, in the map system chosen by hand or
// named by NAME.prj, so that it is applied to every vertex before the
// system's transformation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion/stated_system.h"
#include "core/file_system.h"
#include "geodesy/similarity_fit.h"
#include "geodesy/system_choice.h"

namespace vectrail {

enum class TControlFault {
  None,
  UnreadableWorldFile,  // Detail: why, at Line (0: the file as a whole)
  NoSystem,             // neither a system chosen by hand nor a .prj
  Geographic,           // the map system is in degrees
  OneDrawingPoint,      // the points fit no turn or scale
  OneMapPoint,          // every map point the same: every vertex would land there
  ScaleOutOfRange,      // the fit's Scale lies outside the limits of local_grid.h, or is
                        // not finite
  PointOff,             // a residual beyond the tolerance
  GeodataToo,           // the world file and the drawing's GEODATA both place it
};

struct TControlPlacing {
  // The statement that places the drawing; none where no control point
  // applies (and then the statement read before stands).
  std::optional<TStatedSystem> Stated;
  std::string WorldFile;          // the world file beside the drawing, by name; empty: none
  bool WorldFileNotUsed = false;  // control points were given by hand
  TControlFault Fault = TControlFault::None;
  std::int32_t Line = 0;
  std::string Detail;
  std::string Label;      // Geographic: the system's name
  std::string PointName;  // PointOff: the point and its residual
  double Residual = 0.0;
  double Scale = 0.0;  // ScaleOutOfRange: map metres per drawing unit
};

// `byHand`: the control points given by hand; none: the world file beside
// the drawing, if there is one. `statement`: what the drawing says of its
// system (ReadStatement). Raises TIoError when the world file cannot be
// read.
TControlPlacing PlaceByControlPoints(const std::string& inputFileName,
                                     const std::vector<TControlPoint>& byHand,
                                     double toleranceMetres, const TSystemChoice& choice,
                                     const TStatement& statement, TFileSystem& fileSystem);

}  // namespace vectrail
