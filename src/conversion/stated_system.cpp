/*
 * Finds out which coordinate system a drawing states for itself, from its GEODATA or from the .prj
 * beside it. ReadStatement searches for both, and under `auto` turns each into a TStatedSystem
 * through FromGeodata and FromPrj, which share Resolve for looking up the name. A source that is
 * there but cannot be used is a fault and not skipped, so a drawing is never placed by one source
 * while the other is unreadable. The reason travels back through the `why` argument, which ends up
 * in the statement's Detail.
 */
#include "conversion/stated_system.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/file_beside.h"
#include "core/paths.h"
#include "core/printable_text.h"
#include "dxf/geodata.h"
#include "geodesy/crs_names.h"
#include "geodesy/prj_system.h"
#include "geodesy/system_name.h"
#include "geodesy/system_table.h"

namespace vectrail {
namespace {

// A .prj holds one WKT definition of a few kilobytes.
constexpr std::uint64_t kMaxPrjBytes = 1 << 20;

bool IsFinite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The system a name of ReadSystemChoice stands for, with the run's datum
// shift; `why` says what is wrong with it otherwise.
std::optional<TStatedSystem> Resolve(const std::string& label, const TSystemChoice& choice,
                                     std::string& why) {
  // The label has to name a system, because Named is dereferenced below without asking whether it
  // is set.
  const TSystemChoiceRead read = ReadSystemChoice(label, choice.DatumShift);
  if (!read.Choice) {
    why = read.Error;
    return std::nullopt;
  }
  TStatedSystem stated;
  stated.System = *read.Choice->Named;
  stated.Label = label;
  const std::optional<TListedSystem> listed = ReadSystemName(label);
  // Words falls back to the label for a system that is not listed, so it reads "EPSG:27700" where
  // no caption exists.
  stated.Words = listed ? listed->Caption() : label;
  return stated;
}

// Why the GEODATA places no local grid; empty when it does.
std::string WhyNoLocalGrid(const TGeodata& geodata) {
  // The checks run in order and the first that fails gives the reason, so a GEODATA with several
  // defects reports one of them.
  if (geodata.Version < 2)
    return "it is of the GEODATA's first version (AutoCAD 2009), which is not read";
  if (geodata.CoordinateType != 1)
    return "it places the drawing as a " +
           std::string(geodata.CoordinateType == 2   ? "projected grid"
                       : geodata.CoordinateType == 3 ? "geographic grid"
                                                     : "grid of unknown kind") +
           " (coordinate type " + std::to_string(geodata.CoordinateType) +
           "), not as a local grid";
  if (geodata.MeshFaces > 0) return "it places the drawing by a mesh of points";
  // Only the direction counts, not the length: (0, 0, 5) passes. The negated comparison also
  // refuses a NaN, which `UpZ <= 0.0` would let through.
  if (geodata.UpX != 0.0 || geodata.UpY != 0.0 || !(geodata.UpZ > 0.0))
    return "its up direction is not the drawing's Z axis";
  if (geodata.ScaleEstimation != 1 || geodata.UserScaleFactor != 1.0 ||
      geodata.SeaLevelCorrection != 0)
    return "it scales the drawing by a scale estimation or a sea-level correction";
  // Where it lacks a point or the north direction, AutoCAD's own values
  // for them (ezdxf's too: 0/0 and 0/1) would be a guess at where the
  // drawing lies.
  std::string missing;
  // Everything missing is gathered into one reason: without design point and north it reads "it
  // lacks its design point (groups 10 and 20) and its north direction (groups 12 and 22)".
  for (const auto& [given, words] :
       {std::pair{geodata.HasDesign, "its design point (groups 10 and 20)"},
        std::pair{geodata.HasReference, "its reference point (groups 11 and 21)"},
        std::pair{geodata.HasNorth, "its north direction (groups 12 and 22)"}})
    if (!given) missing += (missing.empty() ? "it lacks " : " and ") + std::string(words);
  if (!missing.empty()) return missing;
  // Zero, negative numbers, NaN and infinity stop here, so the limits below are only asked about a
  // positive finite scale.
  if (!(geodata.HorizontalUnitScale > 0.0) || !std::isfinite(geodata.HorizontalUnitScale))
    return "its unit scale is not a positive number";
  if (!ScaleWithinLimits(geodata.HorizontalUnitScale)) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "its unit scale, %.3g, lies outside the %g to %g that a drawing may have",
                  geodata.HorizontalUnitScale, static_cast<double>(kLeastGridScale),
                  static_cast<double>(kGreatestGridScale));
    return text;
  }
  // The vector need not have length one, but (0, 0) gives no angle to turn the grid by.
  if (!IsFinite(geodata.NorthX, geodata.NorthY) ||
      (geodata.NorthX == 0.0 && geodata.NorthY == 0.0))
    return "its north direction is no direction";
  if (!IsFinite(geodata.DesignX, geodata.DesignY) ||
      !IsFinite(geodata.ReferenceX, geodata.ReferenceY))
    return "its design or reference point is not a number";
  return {};
}

// The geometry is judged before the name, so MakeLocalGrid only gets points, a direction and a
// scale that WhyNoLocalGrid has passed. On success `why` is left empty.
std::optional<TStatedSystem> FromGeodata(const TGeodata& geodata, const TSystemChoice& choice,
                                         std::string& why) {
  why = WhyNoLocalGrid(geodata);
  if (!why.empty()) return std::nullopt;
  const TGeodataSystem named = ReadGeodataSystem(geodata.Definition);
  std::string label;
  // An EPSG code takes precedence, and the name is looked up only where the code is 0.
  if (named.EpsgCode != 0) {
    label = std::string(kEpsgPrefix) + std::to_string(named.EpsgCode);
  } else if (const std::optional<std::string> own = OwnSystemOfCrsName(named.Name)) {
    label = *own;
  } else {
    why = named.Name.empty() ? "it names no coordinate system"
                             : "it names the coordinate system \"" + PrintableText(named.Name) +
                                   "\" without an EPSG code, and vectrail does not know it";
    return std::nullopt;
  }
  std::optional<TStatedSystem> stated = Resolve(label, choice, why);
  if (!stated) {
    // Resolve has put its own reason into `why`; it is kept and prefixed with the label it
    // concerns.
    why = "it names " + label + ": " + why;
    return std::nullopt;
  }
  // Either sign is enough: the definition calling itself geographic, or the resolved system being
  // so. The grid's offsets are lengths, which cannot be added to degrees.
  if (named.Geographic || IsGeographic(stated->System)) {
    why = "it names " + label + ", a geographic system, in which no local grid is placed";
    return std::nullopt;
  }
  stated->LocalGrid = MakeLocalGrid(
      {geodata.DesignX, geodata.DesignY}, {geodata.ReferenceX, geodata.ReferenceY},
      {geodata.NorthX, geodata.NorthY}, geodata.HorizontalUnitScale);
  stated->Source = TStatementSource::Geodata;
  return stated;
}

std::optional<TStatedSystem> FromPrj(const std::string& text, const TSystemChoice& choice,
                                     std::string& why) {
  // An empty label means the definition was not identified, and then prj.Why holds the reason.
  const TPrjSystem prj = IdentifyPrjSystem(text);
  if (prj.Label.empty()) {
    why = prj.Why;
    return std::nullopt;
  }
  std::optional<TStatedSystem> stated = Resolve(prj.Label, choice, why);
  if (!stated) {
    why = "it names " + prj.Label + ": " + why;
    return std::nullopt;
  }
  stated->Source = TStatementSource::Prj;
  return stated;
}

}  // namespace

// What was found is recorded before the choice is looked at, so a system chosen by hand still gets
// HasGeodata and PrjFile, but no fault and no Stated. Under `auto` the first fault ends the
// reading: two GEODATA first, then an unusable one, then the .prj, and last a contradiction
// between them. With neither source, both Stated and Fault stay empty.
TStatement ReadStatement(const std::string& inputFileName, const TSystemChoice& choice,
                         TFileSystem& fileSystem, bool wholeFile) {
  TStatement statement;
  const TGeodataSearch search = SearchGeodata(inputFileName, fileSystem, wholeFile);
  statement.HasGeodata = !search.Found.empty();
  statement.GeodataSkipped = search.Skipped;
  const std::string prjPath = FileBeside(inputFileName, ".prj", ".PRJ", fileSystem);
  statement.PrjFile = ExtractFileName(prjPath);
  if (!choice.IsAuto()) return statement;
  // Neither of the two can be preferred, so none is used; with three or more, only the first two
  // lines are reported.
  if (search.Found.size() > 1) {
    statement.Fault = TStatementFault::TwoGeodata;
    statement.GeodataLine = search.Found[0].Line;
    statement.OtherGeodataLine = search.Found[1].Line;
    return statement;
  }

  std::optional<TStatedSystem> fromGeodata;
  if (statement.HasGeodata) {
    fromGeodata = FromGeodata(search.Found.front().Geodata, choice, statement.Detail);
    if (!fromGeodata) {
      statement.Fault = TStatementFault::UnusableGeodata;
      return statement;
    }
  }
  std::optional<TStatedSystem> fromPrj;
  if (!prjPath.empty()) {
    // The cap keeps a large file that merely bears the extension from being read whole into
    // memory.
    const std::optional<std::string> text = ReadSmallText(prjPath, kMaxPrjBytes, fileSystem);
    if (!text)
      statement.Detail = "it holds more than " + ByteCapText(kMaxPrjBytes) +
                         ", far more than a coordinate system definition takes";
    else
      fromPrj = FromPrj(*text, choice, statement.Detail);
    // Both failures meet here, the file over the cap and the definition that names no usable
    // system; Detail already tells them apart.
    if (!fromPrj) {
      statement.Fault = TStatementFault::UnusablePrj;
      return statement;
    }
    fromPrj->PrjFile = statement.PrjFile;
  }
  // The systems are compared and not their labels, so two spellings of one system agree. The local
  // grid takes no part, since a .prj has none.
  if (fromGeodata && fromPrj && !(fromGeodata->System == fromPrj->System)) {
    statement.Fault = TStatementFault::Contradiction;
    statement.GeodataLabel = fromGeodata->Words;
    statement.PrjLabel = fromPrj->Words;
    return statement;
  }
  // Where both agree, the GEODATA's is taken, because it alone carries the local grid; the .prj's
  // would leave the drawing unplaced within the system.
  statement.Stated = fromGeodata ? fromGeodata : fromPrj;
  return statement;
}

}  // namespace vectrail
