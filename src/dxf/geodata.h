// The GEODATA object by which AutoCAD, Civil 3D and Map 3D store where a
// drawing lies: a design point of the drawing, the reference point it has
// in a coordinate system, the drawing's north direction and unit, and the
// system's definition (an XML dictionary of the coordinate system library,
// naming its EPSG code among others). The object stands in the OBJECTS
// section, after the entities, and is found by a search of the file's bytes
// before they are read, so that the entities are still read in one pass.
//
// Group codes as AutoCAD writes them (version 2 and later; ezdxf reads them
// the same): 90 version, 70 coordinate type (1 local grid), 10/20 design
// point, 11/21 reference point, 40 horizontal unit scale, 91 its unit,
// 210/220/230 up direction, 12/22 north direction, 95 scale estimation
// method (1 none), 141 user scale factor, 294 sea-level correction,
// 301 and 303 the definition (303 parts, then 301), 93 mesh points,
// 96 mesh faces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "core/text_reader.h"

namespace vectrail {

struct TGeodata {
  std::int32_t Version = 2;
  std::int32_t CoordinateType = 3;  // 0 unknown, 1 local grid, 2 projected, 3 geographic
  double DesignX = 0.0, DesignY = 0.0;
  double ReferenceX = 0.0, ReferenceY = 0.0;
  double HorizontalUnitScale = 1.0;
  double UpX = 0.0, UpY = 0.0, UpZ = 1.0;
  double NorthX = 0.0, NorthY = 1.0;
  // Whether the object gives each of its points and its north direction,
  // both groups of it: the values above stand in for those it lacks.
  bool HasDesign = false, HasReference = false, HasNorth = false;
  std::int32_t ScaleEstimation = 1;  // 1 none
  double UserScaleFactor = 1.0;
  std::int32_t SeaLevelCorrection = 0;
  std::int32_t MeshPoints = 0;
  std::int32_t MeshFaces = 0;
  // The parts of groups 303 and 301 joined, "^J" as a line end.
  std::string Definition;
};

// The object's groups, from its "0 / GEODATA" on; reading stops at the
// next object.
TGeodata ParseGeodata(std::string_view groups);

// Whether two objects place a drawing alike: every group the same (a
// number that is no number the same as another such).
bool SameGeodata(const TGeodata& a, const TGeodata& b);

// An object found, and the drawing line of its name.
struct TFoundGeodata {
  TGeodata Geodata;
  std::int32_t Line = 0;
};

struct TGeodataSearch {
  // The drawing's first object, then the first that does not place it
  // alike, if any; objects alike to the first are passed over.
  std::vector<TFoundGeodata> Found;
  // The drawing's head admits no object (MayHoldGeodata), and its bytes were
  // not searched; what follows the ENTITIES section may tell otherwise
  // (GeodataFollows).
  bool Skipped = false;
};

// The search of FindGeodata, for every object; `wholeFile` searches the
// bytes whatever the head says.
TGeodataSearch SearchGeodata(const std::string& path, TFileSystem& fileSystem,
                             bool wholeFile = false);

// Whether a "0 / GEODATA" group stands in what `rest` has left, read line by
// line to its end.
bool GeodataFollows(TTextReader& rest);

// The drawing's first GEODATA object; nothing when it has none, or when
// the input is no regular file (a pipe can be read once only). The bytes
// are searched only where the drawing's head admits the object
// (MayHoldGeodata): most drawings are spared a second reading. Raises
// TIoError when the file cannot be read.
std::optional<TGeodata> FindGeodata(const std::string& path,
                                    TFileSystem& fileSystem = SystemFileSystem());

// Whether a GEODATA object may follow the drawing's head (its HEADER and
// CLASSES sections), read from `head`'s start: not where the CLASSES
// section lists no class GEODATA (AutoCAD lists the class of every such
// object), nor in a drawing without that section whose $ACADVER is older
// than AC1021 (the object came with AutoCAD 2009, whose drawings are of
// AutoCAD 2007's format or later; an older format carries it, if at all, as
// a proxy object of another name). A head without either decides nothing:
// the object may follow.
bool MayHoldGeodata(TTextReader& head);

// The search itself, over bytes that `read(buffer, size)` hands over a
// chunk at a time (0 at their end), `chunkBytes` at most; the result does
// not depend on the chunks' size.
using TReadBytes = std::function<std::size_t(char* buffer, std::size_t size)>;
std::optional<TGeodata> FindGeodataIn(const TReadBytes& read,
                                      std::size_t chunkBytes = std::size_t{1} << 20);
// The same for the objects of TGeodataSearch::Found.
std::vector<TFoundGeodata> FindAllGeodataIn(const TReadBytes& read,
                                            std::size_t chunkBytes = std::size_t{1} << 20);

// What the definition names: its EPSG code from the alias of namespace
// "EPSG Code" that stands for the coordinate system (0: none), whether it
// is a geographic system, and its name (the dictionary's system id, or the
// whole definition when it is no XML: a bare name).
struct TGeodataSystem {
  std::int32_t EpsgCode = 0;
  bool Geographic = false;
  std::string Name;
};
TGeodataSystem ReadGeodataSystem(std::string_view definition);

}  // namespace vectrail
