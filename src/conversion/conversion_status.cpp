/*
 * Puts the outcome of a run into one line of English for the front end to show. ResultStatus is
 * the way in for a whole result: it picks a sentence by the outcome and, for a refusal, by its
 * reason, and hands the refusal's fields to the function that words that case. Those functions
 * join short clauses built by the helpers in the unnamed namespace, while the front end's way of
 * choosing a system comes in through TStatusWords. Nothing is kept between calls. A refusal's
 * optional fields are read without a check, so whoever fills a refusal must set the ones its
 * reason needs.
 */
#include "conversion/conversion_status.h"

#include <cmath>
#include <cstdio>

#include "conversion/system_from_drawing.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/local_grid.h"
#include "geodesy/system_table.h"
#include "geodesy/zone_eastings.h"

namespace vectrail {

namespace {

std::string LinePrefix(std::int32_t lineNumber) { return "Line " + std::to_string(lineNumber); }

// "The vertex at line 12 of " or, without a line, "A vertex of ".
std::string VertexOf(std::int32_t lineNumber) {
  return lineNumber > 0 ? "The vertex at line " + std::to_string(lineNumber) + " of "
                        : std::string("A vertex of ");
}

// "12 ARCs, 1 POINT": the kinds counted, the others left out.
std::string TallyList(std::span<const TEntityTally> tallies) {
  std::string list;
  for (const TEntityTally& tally : tallies) {
    if (tally.Count == 0) continue;
    // Testing the list rather than the index keeps a leading comma away when the first tallies
    // were skipped for a count of 0.
    if (!list.empty()) list += ", ";
    list += std::to_string(tally.Count) + " ";
    // A count of 1 takes the plain name. Others take the plural the tally brings, or the name with
    // an "s" where it brings none.
    if (tally.Count == 1)
      list += tally.Name;
    else if (tally.Plural.empty())
      list += std::string(tally.Name) + "s";
    else
      list += tally.Plural;
    if (tally.Line > 0)
      list += (tally.Count == 1 ? " (line " : " (the first at line ") +
              std::to_string(tally.Line) + ")";
  }
  return list;
}

// Brings its own semicolon and full stop, so it goes last and the text before it must end without
// punctuation.
constexpr std::string_view kNothingWritten = "; nothing was written.";

// "32512345.67 / 5500000", the numbers as the drawing wrote them, to 15
// digits.
std::string Numbers(double x, double y) {
  // One number takes at most 22 characters: sign, 15 digits, point and an exponent such as e+308.
  // Two of them, the " / " and the closing zero make 48, so 64 is enough.
  char text[64];
  // Fifteen significant digits bring a decimal number of up to 15 digits back as it was written,
  // where 17 would show 0.1 as 0.10000000000000001. Trailing zeros are dropped, so 5500000.0 reads
  // 5500000.
  std::snprintf(text, sizeof text, "%.15g / %.15g", x, y);
  return text;
}

// "Line 12 of plan.dxf: " or, without a line, "plan.dxf: ".
std::string LineOf(std::int32_t lineNumber, std::string_view inputFileName) {
  // Opens a sentence and ends in a colon and a blank, ready for the numbers that follow.
  return (lineNumber > 0 ? LinePrefix(lineNumber) + " of " : std::string()) +
         std::string(inputFileName) + ": ";
}

std::string LineWords(std::int32_t lineNumber) {
  // Lower case, unlike LinePrefix, because it stands in the middle of a sentence.
  return lineNumber > 0 ? "line " + std::to_string(lineNumber) : std::string("a vertex");
}

// The zones that UTM eastings without their zone are in, in Germany: the
// UTM row's common ones.
std::vector<TListedSystem> ZonesWithoutNumber() {
  std::vector<TListedSystem> zones;
  // Only the row of this system is used. The 1 is there to make a complete pattern and does not
  // reach the list, whose zones come from the row's CommonZones.
  const TListedSystem utm = *SystemOfPattern({TNumberPattern::UtmWithZone, 1});
  for (const std::int32_t zone : utm.Row->CommonZones) zones.push_back({utm.Row, zone});
  return zones;
}

// "; it looks like UTM zone 32 with the zone in front: -s UTM32", the
// system the vertex's numbers tell where it is not `system`'s kind.
std::string LooksLike(const TVertexPattern& form, const TCoordinateSystem& system,
                      const TStatusWords& words) {
  // No hint where the numbers already have the form of the system in use: it would send the user
  // back to the kind of system that has just failed.
  if (PatternFitsSystem(form, system)) return {};
  switch (form.Pattern) {
    case TNumberPattern::None:
      return "; it fits no coordinate system (the drawing has local coordinates, not map "
             "coordinates)";
    case TNumberPattern::Degrees: {
      // Small numbers may be either local or degrees, and the form alone cannot tell them apart,
      // so the hint names both and offers only degrees as a system to choose.
      const TListedSystem degrees[] = {DegreesSystem()};
      return "; it looks like local coordinates, or degrees: " + words.Choose(degrees);
    }
    case TNumberPattern::UtmWithoutZone:
      // Without the zone in front the numbers cannot say which zone they are in, so every common
      // zone is offered instead of one system.
      return "; it looks like " + PatternWords(form) + ": " +
             words.Choose(ZonesWithoutNumber());
    default: {
      // The patterns left here must each have a system, since the result is used without a check.
      // A new pattern that has none needs a case of its own above.
      const TListedSystem found[] = {*SystemOfPattern(form)};
      return "; it looks like " + PatternWords(form) + ": " + words.Choose(found);
    }
  }
}

// " is Gauss-Krüger", " has local coordinates": a vertex's form in a
// mixed drawing, where `auto` takes no numbers for degrees.
std::string FormWords(const TVertexPattern& form) {
  // Each text starts with a blank because it is joined directly to the words for the vertex.
  switch (form.Pattern) {
    case TNumberPattern::None: return " fits no coordinate system";
    case TNumberPattern::Degrees: return " has local coordinates";
    default: return " is " + PatternWords(form);
  }
}

// "its easting without the zone number, 270, lies outside the zone's
// eastings, 100,000 to 900,000 m".
std::string ZoneEastingsText(double x, const TCoordinateSystem& system) {
  // A UTM system is spoken of in zones, any other in strips, and the word chosen here is used
  // twice in the sentence.
  const std::string_view zone = system.FirstStep == TFirstStep::UtmGrid ? "zone" : "strip";
  char inZone[32];
  std::snprintf(inZone, sizeof inZone, "%.15g", EastingInZone(x));
  // The limits are written out in the text, so a change to the range that is checked elsewhere
  // must be made here too.
  return "its easting without the " + std::string(zone) + " number, " + inZone +
         ", lies outside the " + std::string(zone) + "'s eastings, 100,000 to 900,000 m";
}

// Metres with three decimals: "0.013".
std::string Metres(double metres) {
  char text[32];
  // Rounds to the millimetre: 0.0126 reads "0.013", and anything below 0.0005 reads "0.000".
  std::snprintf(text, sizeof text, "%.3f", metres);
  return text;
}

// "of plan.wld beside plan.dxf", "of the control file pts.csv": after "The
// control points", where they came from.
std::string ControlSourceWords(std::string_view inputFileName, const TRefusal& refusal) {
  // The job fills in WorldFile only when no points were given by hand, so a name here settles
  // where the points came from.
  if (!refusal.WorldFile.empty())
    return "of " + refusal.WorldFile + " beside " + std::string(inputFileName);
  return refusal.ControlSource.empty() ? std::string("given by hand") : refusal.ControlSource;
}

// "1e-305", or what a scale that is no number is.
std::string ScaleWords(double scale) {
  // Must come before the formatting, which would print "inf" or "nan" followed by a unit. The text
  // returned here carries no unit.
  if (!std::isfinite(scale)) return "a scale that is not a finite number";
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", scale);
  return text + std::string(" map metres per drawing unit");
}

// Why control points place the drawing nowhere, and what to do.
std::string ControlStatus(std::string_view inputFileName, const TRefusal& refusal,
                          const TStatusWords& words) {
  // Each fault returns its own sentence except PointOff, which leaves the switch for the one at
  // the end. None is listed with it only to complete the switch: the job refuses a placing only
  // when its fault is another one.
  const std::string drawing(inputFileName);
  switch (refusal.ControlFault) {
    case TControlFault::UnreadableWorldFile:
      // Line 0: the file as a whole, as one too large to be read.
      return (refusal.Line > 0 ? "Line " + std::to_string(refusal.Line) + " of " : "") +
             refusal.WorldFile + " beside " + drawing + ": " + refusal.Detail +
             "; correct or remove it" + std::string(kNothingWritten);
    case TControlFault::NoSystem:
      // The advice depends on where the points came from: beside a world file a .prj can name the
      // system, while for points given by hand only the choice by hand is offered.
      if (!refusal.WorldFile.empty())
        return refusal.WorldFile + " places " + drawing +
               ", but no map system is given: put the map system's .prj file beside it, or "
               "choose the system " +
               words.WhereToChooseAny() + std::string(kNothingWritten);
      return "Control points need the map system of their map points: choose it " +
             words.WhereToChooseAny() + std::string(kNothingWritten);
    case TControlFault::Geographic:
      // A fit with a single scale needs both axes in the same unit of length. Degrees are not
      // that: a degree of longitude gets shorter towards the poles.
      return "Control points need a projected map system, and " + refusal.SystemName +
             " is geographic, in which a fit has no meaning; choose the map grid of the "
             "map points " +
             words.WhereToChooseAny() + std::string(kNothingWritten);
    case TControlFault::OneDrawingPoint:
      // Points that coincide in the drawing have no distance or direction between them to set
      // against those on the map.
      return "The control points " + ControlSourceWords(drawing, refusal) +
             " all lie at one drawing point, which fixes no turn or scale; give points apart "
             "from each other" +
             std::string(kNothingWritten);
    case TControlFault::OneMapPoint:
      // The reverse of the case above: the distances between the map points are all zero, so the
      // scale would be zero too.
      return "The control points " + ControlSourceWords(drawing, refusal) +
             " all lie at one map point, which would put every vertex of " + drawing +
             " there; give map points apart from each other" + std::string(kNothingWritten);
    case TControlFault::ScaleOutOfRange: {
      char limits[64];
      // The casts give %g the double it reads, whatever type the constants have.
      std::snprintf(limits, sizeof limits, "%g to %g", static_cast<double>(kLeastGridScale),
                    static_cast<double>(kGreatestGridScale));
      return "The control points " + ControlSourceWords(drawing, refusal) + " scale " +
             drawing + " by " + ScaleWords(refusal.Scale) + ", outside the " + limits +
             " that a drawing may have; correct their drawing or map points" +
             std::string(kNothingWritten);
    }
    case TControlFault::GeodataToo:
      // Choosing the system by hand settles the conflict in favour of the world file, and the text
      // says so, because the user may have meant the GEODATA to count.
      return refusal.WorldFile + " and the GEODATA of " + drawing +
             " both place it; remove the one that is wrong, or choose the system " +
             words.WhereToChooseAny() + " to place it by " + refusal.WorldFile +
             std::string(kNothingWritten);
    case TControlFault::PointOff:
    case TControlFault::None: break;
  }
  // Reached for PointOff. The residual and the tolerance go through the same rounding, so the two
  // can be compared digit by digit.
  return "Control point " + refusal.PointName + " lies " + Metres(refusal.Residual) +
         " m from where the fit places it, more than the tolerance of " +
         Metres(refusal.ControlTolerance) + " m; correct or remove it" +
         std::string(kNothingWritten);
}

// What the Ready status says after its counts of how the drawing was
// placed: the system `auto` found or the drawing stated, or what the drawing
// stated that a system chosen by hand overrode.
std::string PlacementWords(const TConversionResult& result) {
  // The order matters: a stated system comes first, then one found from the numbers, and only then
  // what a choice by hand left unused. The text has no outer brackets, since ReadyStatus puts them
  // round it.
  if (result.Stated) {
    const TStatedSystem& stated = *result.Stated;
    if (stated.Control) {
      const TControlSummary& control = *stated.Control;
      std::string placed = "placed by " + std::to_string(control.Count) + " control point" +
                           (control.Count == 1 ? "" : "s") + ": RMS " + Metres(control.Rms) +
                           " m, worst " + Metres(control.Worst) + " m at " + control.WorstName;
      // Closes the bracket that ReadyStatus opens and opens a second one, so the status ends
      // "(..., from plan.prj) (placed by 4 control points: ...)". This must be done before the
      // notes below are added, so that they land in the second pair.
      if (stated.Source == TStatementSource::Prj)
        placed = stated.Words + ", from " + stated.PrjFile + ") (" + placed;
      // A system chosen by hand can still be a stated one when control points place the drawing,
      // so the unused .prj is told here and not only at the end of the function.
      if (!result.PrjNotUsed.empty())
        placed += "; " + result.PrjNotUsed + " was not used: the system was chosen by hand";
      if (!result.WorldFileNotUsed.empty())
        placed +=
            "; " + result.WorldFileNotUsed + " was not used: control points were given by hand";
      return placed;
    }
    // Without control points a statement comes from the GEODATA or the .prj, so whatever is not
    // the one is worded as the other.
    return stated.Words + (stated.Source == TStatementSource::Geodata
                               ? ", placed by its GEODATA"
                               : ", from " + stated.PrjFile);
  }
  // The job sets Found only under `auto` and only when the drawing stated no system.
  if (result.Found) return FoundSystemWords(*result.Found);
  std::string notUsed;
  // The job fills in both of these only for a system chosen by hand. With both present the text
  // reads "its GEODATA and plan.prj were not used", with one of them "plan.prj was not used".
  if (result.GeodataNotUsed) notUsed = "its GEODATA";
  if (!result.PrjNotUsed.empty())
    notUsed += (notUsed.empty() ? "" : " and ") + result.PrjNotUsed;
  if (notUsed.empty()) return {};
  const bool both = result.GeodataNotUsed && !result.PrjNotUsed.empty();
  return notUsed + (both ? " were" : " was") + " not used: the system was chosen by hand";
}

// "it needs PROJ, and ... was not found; ...": what to install or, on
// Windows, with no package manager to name, where QGIS and OSGeo4W put PROJ.
std::string MissingProjLibrary(const std::string& library) {
#ifdef _WIN32
  // Ends in a full stop, like the other variant below, so callers put it last and add nothing
  // after it.
  return "it needs PROJ, and PROJ's DLL " + library +
         " was not found; put the folder with PROJ's DLLs (the bin folder of QGIS or "
         "OSGeo4W) on PATH.";
#else
  // Debian names a library's package by its soname: libproj.so.25, libproj25.
  const std::string package = "libproj" + library.substr(library.rfind('.') + 1);
  // The package number is whatever follows the library's last dot, so the name has to end in its
  // soname number. Without a dot, rfind gives npos, adding 1 wraps to 0, and the whole name would
  // be appended.
  return "it needs PROJ, and its library " + library +
         " was not found; install the Debian package " + package + ".";
#endif
}

}  // namespace

std::string ReadyStatus(std::int32_t polylineCount, std::int32_t lwPolylineCount,
                        std::int32_t lineCount, std::span<const TEntityTally> alsoConverted,
                        std::span<const TEntityTally> notConverted,
                        std::string_view foundSystem) {
  // The three main kinds are shown even at 0, the other parts only when they hold something.
  // Counts of 3, 12 and 7 with 2 ARCs converted and 1 POINT left out read "Ready. 3/12/7
  // POLYLINEs/LWPOLYLINEs/LINEs converted, and 2 ARCs; not converted: 1 POINT."
  std::string status = "Ready. " + std::to_string(polylineCount) + "/" +
                       std::to_string(lwPolylineCount) + "/" + std::to_string(lineCount) +
                       " POLYLINEs/LWPOLYLINEs/LINEs converted";
  if (const std::string also = TallyList(alsoConverted); !also.empty())
    status += ", and " + also;
  if (const std::string missed = TallyList(notConverted); !missed.empty())
    status += "; not converted: " + missed;
  status += ".";
  // Stands after the full stop as a remark of its own, and is left out with its brackets when
  // there is nothing to say.
  if (!foundSystem.empty()) status += " (" + std::string(foundSystem) + ")";
  return status;
}

std::vector<TEntityTally> KindTallies(const TEntityCounts& counts, const TEntityLines& lines) {
  // Follows the order of kEntityKinds, which is therefore the order in the status. Kinds with a
  // count of 0 are kept here and dropped by TallyList.
  std::vector<TEntityTally> tallies;
  for (const TEntityKindRow& row : kEntityKinds) {
    // ReadyStatus gives these three in its opening figures, so listing them again would tell them
    // twice.
    if (row.Kind == TEntityKind::Polyline || row.Kind == TEntityKind::LwPolyline ||
        row.Kind == TEntityKind::Line)
      continue;
    tallies.push_back({row.Name, counts[row.Kind], row.Plural, lines[row.Kind]});
  }
  return tallies;
}

std::string MissingGridFileStatus(TDatumShift datumShift, const TMissingGridFile& missing) {
  const std::string cannot =
      "Cannot shift the datum with " + std::string(DatumShiftName(datumShift)) + ": ";
  const std::string& grid = missing.FileName();
  // The exception stands for two different lacks. A library name means that PROJ itself is
  // missing, and then installing the grid file would not help, so this is told first.
  if (const std::string& library = missing.MissingLibrary(); !library.empty())
    return cannot + MissingProjLibrary(library);
#ifdef _WIN32
  // Where PROJ looks for its grids (PROJ-data names BETA2007's grid
  // otherwise, and PROJ takes that name for the old one).
  const std::string alternative =
      grid == kBeta2007GridFile ? " (or PROJ-data's " + std::string(kBeta2007GridTif) + ")"
                                : "";
  // Only the BETA2007 grid gets a second file name. For any other grid `alternative` is empty and
  // the sentence closes up.
  return cannot + "the grid file " + grid + alternative +
         " was not found in PROJ's data folder; put it into the folder that PROJ_DATA names, "
         "share\\proj beside PROJ's bin folder, or %LOCALAPPDATA%\\proj.";
#else
  return cannot + "the grid file " + grid + " is missing; install the Debian package " +
         std::string(kGridFilePackage) + ".";
#endif
}

std::string MissingProjStatus(const TMissingProj& missing) {
  const std::string cannot =
      "Cannot place the drawing in EPSG:" + std::to_string(missing.EpsgCode()) + ": ";
  // The same division as for a grid: a library name means PROJ is not there, an empty one that
  // PROJ is there but has no way from this system to WGS84.
  if (const std::string& library = missing.MissingLibrary(); !library.empty())
    return cannot + MissingProjLibrary(library);
  return cannot + "PROJ finds no transformation from it to WGS84.";
}

std::string SameFileStatus(std::string_view outputFileName) {
  return "Not converted: the output file " + std::string(outputFileName) +
         " is the input file.";
}

std::string ExtractFailureStatus(const TExtractResult& result, std::string_view inputFileName) {
  const std::string input(inputFileName);
  // There is no default, so a compiler that warns about switches can point out an outcome added
  // later without a text.
  switch (result.Outcome) {
    case TExtractOutcome::Done:
    // The empty text is a signal to ResultStatus, which then shows what the reader itself said
    // last. An LWPOLYLINE error has its wording only there.
    case TExtractOutcome::LwPolylineError: return {};
    case TExtractOutcome::NoEntitiesSection: return "No ENTITIES section in " + input + ".";
    case TExtractOutcome::SectionWithoutName:
      // In DXF, group code 2 carries a section's name and has to follow the SECTION marker.
      return LinePrefix(result.LineNumber) + " Error in SECTION. GC 2 expected.";
    case TExtractOutcome::EndedInsideEntities:
      return input + " ends inside the ENTITIES section (line " +
             std::to_string(result.LineNumber) + ").";
    case TExtractOutcome::NotAsciiDxf:
      return input + " is not an ASCII DXF file; save the drawing as ASCII DXF.";
    case TExtractOutcome::Stopped:
      return "Conversion cancelled at line " + std::to_string(result.LineNumber) +
             "; nothing was written.";
    case TExtractOutcome::SelfInsertingBlock:
      return "The block " + result.BlockName + " of " + input + " inserts itself (line " +
             std::to_string(result.LineNumber) + "); nothing was written.";
    case TExtractOutcome::TooManyBlockVertices:
      // The limit is taken from the constant, so the text follows a change to it.
      return "The copies of the block " + result.BlockName + " in " + input +
             " hold more than " + std::to_string(kMaxExpandedVertices) + " vertices (line " +
             std::to_string(result.LineNumber) + "); nothing was written.";
  }
  return {};
}

std::string VertexWithoutPositionStatus(std::string_view inputFileName, std::int32_t lineNumber,
                                        double x, double y, std::string_view systemName,
                                        const TCoordinateSystem& system,
                                        TNoPositionReason reason, const TStatusWords& words,
                                        std::string_view placedBy, const TVertex& placed) {
  std::string status = VertexOf(lineNumber) + std::string(inputFileName) + ", " + Numbers(x, y);
  // The system sees the placed numbers, not the drawn ones.
  const bool moved = !placedBy.empty();
  // Both positions are told: the drawn numbers to find the vertex in the drawing, the placed ones
  // to see where on the map it ended up.
  if (moved)
    status += ", placed by " + std::string(placedBy) + " at " + Numbers(placed.X, placed.Y);
  // The zone's eastings apply on the map grid, so a placed vertex is judged by its placed X. The
  // drawn X would put a number into the text that the transformation never saw.
  const double gridX = moved ? placed.X : x;
  status += ", has no position in the coordinate system " + std::string(systemName) + " (" +
            (reason == TNoPositionReason::OutsideZoneEastings
                 ? ZoneEastingsText(gridX, system)
                 : "its area: " + AreaText(system.Area)) +
            ")";
  // For a placed vertex the drawn numbers are local by nature, and a guess at a system from their
  // form would mislead. The advice then turns to the placing itself.
  if (moved)
    status += "; check " + std::string(placedBy) + " and the system";
  else
    status += LooksLike(PatternOf(x, y), system, words);
  return status + std::string(kNothingWritten);
}

std::string NoSystemStatus(std::string_view inputFileName, std::int32_t lineNumber, double x,
                           double y, const TVertexPattern& form, const TStatusWords& words) {
  std::string status = LineOf(lineNumber, inputFileName) + Numbers(x, y) +
                       ": the drawing has local coordinates, not map coordinates; choose the "
                       "system " +
                       words.WhereToChooseAny();
  // The numbers could also be read as degrees, so that way out is added. For other forms it would
  // only lead to another refusal.
  if (form.Pattern == TNumberPattern::Degrees)
    status += ", " + words.Chosen(DegreesSystem()) + " if the numbers are degrees";
  return status + std::string(kNothingWritten);
}

std::string UndecidedZoneStatus(std::string_view inputFileName, std::int32_t lineNumber,
                                double x, double y, const TStatusWords& words) {
  // The sentence names zones 32 and 33 itself, while the choices after it come from the UTM row's
  // common zones, so the two must be kept in step.
  return LineOf(lineNumber, inputFileName) + Numbers(x, y) +
         ": eastings of 6 digits are UTM without the zone number: choose UTM zone 32 or 33" +
         words.WhereToChoose(ZonesWithoutNumber()) + std::string(kNothingWritten);
}

std::string MixedSystemsStatus(std::string_view inputFileName, std::int32_t firstLine,
                               const TVertexPattern& firstForm, std::int32_t lineNumber,
                               double x, double y, const TVertexPattern& form) {
  return std::string(inputFileName) + " mixes coordinate systems: " + LineWords(firstLine) +
         FormWords(firstForm) + ", " + LineWords(lineNumber) + " (" + Numbers(x, y) + ")" +
         FormWords(form) + "; choose the system by hand" + std::string(kNothingWritten);
}

std::string DatumShiftDoesNotApplyStatus(std::string_view inputFileName,
                                         const TVertexPattern& found, TDatumShift datumShift) {
  // The systems are looked up by their ellipsoid and not listed here, so the sentence follows the
  // table when a system on it is added.
  return std::string(inputFileName) + " is " + PatternWords(found) + ": the datum shift " +
         std::string(DatumShiftName(datumShift)) + " applies to " +
         NamesOfSystemsOn(BesselEllipsoid) + " only" + std::string(kNothingWritten);
}

std::string OutsideGridStatus(std::string_view inputFileName, std::int32_t lineNumber,
                              TDatumShift datumShift) {
  // Names the grid's datum shift but no coordinates, and the line is told only when it is known.
  return VertexOf(lineNumber) + std::string(inputFileName) + " lies outside the area of the " +
         std::string(DatumShiftName(datumShift)) + " grid; nothing was written.";
}

std::string ResultStatus(const TConversionResult& result, std::string_view inputFileName,
                         const TStatusWords& words) {
  // For outcomes other than Refused this is a default refusal that says nothing about the run, so
  // it is read only after the first switch.
  const TRefusal& refusal = result.Refusal;
  const TVertex& vertex = refusal.Numbers;
  switch (result.Outcome) {
    case TConversionOutcome::Converted:
      // Lines are passed only for the kinds left out, the ones a user may want to look up in the
      // drawing.
      return ReadyStatus(
          result.Counts[TEntityKind::Polyline], result.Counts[TEntityKind::LwPolyline],
          result.Counts[TEntityKind::Line], KindTallies(result.Counts),
          KindTallies(result.NotConverted, result.NotConvertedLines), PlacementWords(result));
    case TConversionOutcome::Failed:
      // A new result starts out as Failed without an error, so the error may be absent, and the
      // text is then empty.
      return result.IoError ? IoErrorStatus(result.FailedAction, *result.IoError)
                            : std::string();
    case TConversionOutcome::Stopped:
    case TConversionOutcome::ReaderFailed: {
      // The reader's own last message is used only where no text exists for the outcome, that is,
      // for an LWPOLYLINE error.
      std::string status = ExtractFailureStatus(result.Extract, inputFileName);
      return status.empty() ? result.ReaderStatus : status;
    }
    case TConversionOutcome::Refused: break;
  }
  switch (refusal.Reason) {
    case TRefusalReason::NoSystem:
      return NoSystemStatus(inputFileName, refusal.Line, vertex.X, vertex.Y, refusal.First,
                            words);
    case TRefusalReason::UndecidedZone:
      return UndecidedZoneStatus(inputFileName, refusal.Line, vertex.X, vertex.Y, words);
    case TRefusalReason::MixedSystems:
      // The refusal holds the form of the first vertex only, so that of the other one is worked
      // out again from its numbers.
      return MixedSystemsStatus(inputFileName, refusal.FirstLine, refusal.First, refusal.Line,
                                vertex.X, vertex.Y, PatternOf(vertex.X, vertex.Y));
    case TRefusalReason::WithoutPosition:
      // The system is read without a check: the job sets it on each path that ends in this reason,
      // whether the system was stated, found or chosen by hand.
      return VertexWithoutPositionStatus(
          inputFileName, refusal.Line, vertex.X, vertex.Y, refusal.SystemName, *refusal.System,
          refusal.NoPosition, words, refusal.PlacedBy, refusal.Placed);
    case TRefusalReason::OutsideGrid:
      return OutsideGridStatus(inputFileName, refusal.Line, refusal.DatumShift);
    case TRefusalReason::DatumShiftDoesNotApply:
      return DatumShiftDoesNotApplyStatus(inputFileName, refusal.First, refusal.DatumShift);
    case TRefusalReason::SameFile: return SameFileStatus(result.OutputFileName);
    case TRefusalReason::MissingGrid:
      // Needs MissingGrid to be set, which the job does together with the reason. MissingProj
      // below has the same rule.
      return MissingGridFileStatus(refusal.DatumShift, *refusal.MissingGrid);
    case TRefusalReason::UnusableGeodata:
      return "The GEODATA of " + std::string(inputFileName) +
             " cannot place it: " + refusal.Detail + "; choose the system " +
             words.WhereToChooseAny() + std::string(kNothingWritten);
    case TRefusalReason::UnusablePrj:
      return refusal.PrjFile + " beside " + std::string(inputFileName) +
             " cannot be used: " + refusal.Detail +
             "; correct or remove it, or choose the system " + words.WhereToChooseAny() +
             std::string(kNothingWritten);
    case TRefusalReason::Contradiction:
      return refusal.PrjFile + " names " + refusal.PrjLabel + ", but the GEODATA of " +
             std::string(inputFileName) + " names " + refusal.GeodataLabel +
             "; remove the one that is wrong, or choose the system " +
             words.WhereToChooseAny() + std::string(kNothingWritten);
    case TRefusalReason::TwoGeodata:
      // FirstLine and Line hold the places of the two objects here, not of vertices.
      return std::string(inputFileName) +
             " holds two GEODATA objects that place it differently, at lines " +
             std::to_string(refusal.FirstLine) + " and " + std::to_string(refusal.Line) +
             "; remove the one that is wrong, or choose the system " +
             words.WhereToChooseAny() + std::string(kNothingWritten);
    case TRefusalReason::MissingProj: return MissingProjStatus(*refusal.MissingProj);
    case TRefusalReason::Control: return ControlStatus(inputFileName, refusal, words);
  }
  // Every reason listed in the enum has returned by now. This line only gives the function a value
  // for one that is not in it.
  return {};
}

std::string IoErrorStatus(std::string_view action, const TIoError& error) {
  // The action has to be a bare verb, as in "Cannot open plan.dxf: ...". The path comes from the
  // error, because the file at fault may be the drawing or the output.
  return "Cannot " + std::string(action) + " " + error.Path() + ": " + error.Reason();
}

}  // namespace vectrail
