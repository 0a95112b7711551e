/*
 * Compares the sentences built from conversion results with their full expected text, so a change
 * of one word, space or comma fails a test. Each test fills a table of inputs and expected
 * sentences, then loops over it. The first two tests pass in a missing grid or a missing PROJ, the
 * third passes entity counts, and the last passes whole results, from which ResultStatus picks the
 * sentence by outcome and refusal reason. The results are filled in by hand, so no drawing is read
 * or converted here, and the tests share no state.
 */
#include "conversion/conversion_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geodesy/system_name.h"
#include "support/recording_host.h"

namespace vectrail {
namespace {

// What is missing, PROJ or the grid, and where it belongs: Debian's package
// on Linux, the folders that Windows and PROJ search on Windows.
TEST(ConversionStatus, MissingProjOrGrid) {
  // A second constructor argument names the PROJ library that was not found; with the file name
  // alone, PROJ is there and only the grid is missing. The two Debian rows with different
  // libraries show that the package follows the library's number: libproj.so.25 gives libproj25,
  // libproj.so.22 gives libproj22.
  const struct {
    TMissingGridFile Missing;
    std::string Status;
  } cases[] = {
#ifdef _WIN32
      {TMissingGridFile("BETA2007.gsb", "proj_9_*.dll"),
       "Cannot shift the datum with BETA2007: it needs PROJ, and PROJ's DLL proj_9_*.dll was "
       "not found; put the folder with PROJ's DLLs (the bin folder of QGIS or OSGeo4W) on "
       "PATH."},
      {TMissingGridFile("BETA2007.gsb"),
       "Cannot shift the datum with BETA2007: the grid file BETA2007.gsb (or PROJ-data's "
       "de_adv_BETA2007.tif) was not found in PROJ's data folder; put it into the folder "
       "that PROJ_DATA names, share\\proj beside PROJ's bin folder, or "
       "%LOCALAPPDATA%\\proj."},
      // Another grid has no second name.
      {TMissingGridFile("other.gsb"),
       "Cannot shift the datum with BETA2007: the grid file other.gsb was not found in "
       "PROJ's data folder; put it into the folder that PROJ_DATA names, share\\proj "
       "beside PROJ's bin folder, or %LOCALAPPDATA%\\proj."},
#else
      // Debian's packages of PROJ 9 and PROJ 8 (packages.debian.org).
      {TMissingGridFile("BETA2007.gsb", "libproj.so.25"),
       "Cannot shift the datum with BETA2007: it needs PROJ, and its library libproj.so.25 "
       "was not found; install the Debian package libproj25."},
      {TMissingGridFile("BETA2007.gsb", "libproj.so.22"),
       "Cannot shift the datum with BETA2007: it needs PROJ, and its library libproj.so.22 "
       "was not found; install the Debian package libproj22."},
      {TMissingGridFile("BETA2007.gsb"),
       "Cannot shift the datum with BETA2007: the grid file BETA2007.gsb is missing; install "
       "the Debian package proj-data."},
#endif
  };
  // The datum shift is the same for every row, so each sentence starts with BETA2007 even where
  // the missing file is other.gsb: the shift's name comes from the first argument, the file's name
  // from the second.
  for (const auto& c : cases)
    EXPECT_EQ(MissingGridFileStatus(TDatumShift::Beta2007, c.Missing), c.Status);
}

// A system that PROJ places, without PROJ: the code, and what is missing
// and where it belongs, in the same words as for the grid.
TEST(ConversionStatus, MissingProjForASystem) {
  // The last row stands outside the platform switch because its sentence names neither a library
  // nor a package, so one wording serves both platforms.
  const struct {
    TMissingProj Missing;
    std::string Status;
  } cases[] = {
#ifdef _WIN32
      {TMissingProj(27700, "proj_9_*.dll"),
       "Cannot place the drawing in EPSG:27700: it needs PROJ, and PROJ's DLL proj_9_*.dll "
       "was not found; put the folder with PROJ's DLLs (the bin folder of QGIS or OSGeo4W) on "
       "PATH."},
#else
      {TMissingProj(27700, "libproj.so.25"),
       "Cannot place the drawing in EPSG:27700: it needs PROJ, and its library libproj.so.25 "
       "was not found; install the Debian package libproj25."},
#endif
      {TMissingProj(2056, ""),
       "Cannot place the drawing in EPSG:2056: PROJ finds no transformation from it to "
       "WGS84."},
  };
  for (const auto& c : cases) EXPECT_EQ(MissingProjStatus(c.Missing), c.Status);
}

// The three leading counts are printed even when they are zero. Further converted kinds follow
// after "and", unconverted ones after "not converted:", and a part with nothing to report
// disappears together with its punctuation.
TEST(ConversionStatus, ReadyWithFurtherAndUnconvertedKinds) {
  // KindTallies turns these counts into "12 ARCs, 2 CIRCLEs, 7 POINTs". The 3 polylines must not
  // show up there, since ReadyStatus takes their number as an argument of its own and would
  // otherwise report them twice.
  TEntityCounts counts;
  counts[TEntityKind::Polyline] = 3;  // the three are not in the list
  counts[TEntityKind::Arc] = 12;
  counts[TEntityKind::Circle] = 2;
  counts[TEntityKind::Point] = 7;
  // A count of one takes the singular: "1 POINT", not "1 POINTs".
  TEntityCounts onePoint;
  onePoint[TEntityKind::Point] = 1;
  const std::vector<TEntityTally> none;
  // The sentence names these in the order of the list: 45 SPLINEs, then 12 INSERTs.
  const std::vector<TEntityTally> missed = {{"SPLINE", 45}, {"INSERT", 12}};
  // A tally of zero is left out, and no comma may remain from it: the text goes straight from "not
  // converted:" to "1 INSERT".
  const std::vector<TEntityTally> zeroMissed = {{"SPLINE", 0}, {"INSERT", 1}};
  const struct {
    std::vector<TEntityTally> Converted, NotConverted;
    std::string Status;
  } cases[] = {
      {none, none, "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted."},
      {KindTallies(TEntityCounts{}), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted."},
      {KindTallies(counts), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 12 ARCs, 2 CIRCLEs, 7 POINTs."},
      {KindTallies(onePoint), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 1 POINT."},
      {{{"ARC", 12}},
       {{"SPLINE", 45}},
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 12 ARCs; not converted: 45 "
       "SPLINEs."},
      {none, missed,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 45 SPLINEs, 12 "
       "INSERTs."},
      {none, zeroMissed,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 1 INSERT."},
  };
  // 3, 4 and 5 differ so that swapped arguments would show in "3/4/5".
  for (const auto& c : cases)
    EXPECT_EQ(ReadyStatus(3, 4, 5, c.Converted, c.NotConverted), c.Status);
  // Both lists can be omitted, which reads the same as passing empty ones.
  EXPECT_EQ(ReadyStatus(0, 0, 0), "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted.");
}

// Each outcome in words, the words for choosing a system the host's
// ("[UTM32]"): what was written, why the drawing was refused, which file
// failed, where the reader ended.
TEST(ConversionStatus, ResultInWords) {
  const auto refused = [](TRefusalReason reason, std::int32_t line, double x, double y) {
    TConversionResult result;
    result.Outcome = TConversionOutcome::Refused;
    result.Refusal.Reason = reason;
    result.Refusal.Line = line;
    result.Refusal.Numbers = {x, y};
    result.Refusal.DatumShift = TDatumShift::Beta2007;
    return result;
  };
  // The counts 1 to 5 all differ, so each number in the sentence shows which kind it was taken
  // from.
  TConversionResult converted;
  converted.Converted = true;
  converted.Outcome = TConversionOutcome::Converted;
  converted.Counts = {{TEntityKind::Polyline, 1},
                      {TEntityKind::LwPolyline, 2},
                      {TEntityKind::Line, 3},
                      {TEntityKind::Arc, 4}};
  converted.NotConverted = {{TEntityKind::Insert, 5}};
  // The recognised pattern ends up in brackets after the last full stop: "(UTM zone 32)".
  converted.Found = TVertexPattern{TNumberPattern::UtmWithZone, 32};

  // The outcome keeps its default here; the error and the failed action make the sentence, as
  // "Cannot", the action, the path and the system's message.
  TConversionResult failed;
  failed.IoError = TIoError("/out/plan.gpx", "No space left on device");
  failed.FailedAction = "write";

  TConversionResult stopped;
  stopped.Outcome = TConversionOutcome::Stopped;
  stopped.Extract.Outcome = TExtractOutcome::Stopped;
  stopped.Extract.LineNumber = 7;

  // The reader's own sentence is passed on unchanged, without "nothing was written" after it.
  TConversionResult lwPolylineError;
  lwPolylineError.Outcome = TConversionOutcome::ReaderFailed;
  lwPolylineError.Extract.Outcome = TExtractOutcome::LwPolylineError;
  lwPolylineError.ReaderStatus = "as the reader said it";

  // First and FirstLine describe the earlier vertex, Line and Numbers the one that disagrees with
  // it. The kind of the later one is worked out from its numbers: 0 / 0 counts as local
  // coordinates.
  TConversionResult mixed = refused(TRefusalReason::MixedSystems, 14, 0, 0);
  mixed.Refusal.First = {TNumberPattern::GaussKrueger};
  mixed.Refusal.FirstLine = 10;

  // 150 / 80 could be a longitude and a latitude, which First records as Degrees, so the sentence
  // also offers [WGSGeo]. The case with 12.5 / 100 leaves First unset and gets no such offer.
  TConversionResult localDegrees = refused(TRefusalReason::NoSystem, 10, 150, 80);
  localDegrees.Refusal.First = {TNumberPattern::Degrees};

  // The reverse order: numbers that merely fit degrees are called local coordinates when they come
  // first, and 3500000 / 5500000 is recognised as Gauss-Krüger.
  TConversionResult mixedAfterLocal =
      refused(TRefusalReason::MixedSystems, 14, 3500000, 5500000);
  mixedAfterLocal.Refusal.First = {TNumberPattern::Degrees};
  mixedAfterLocal.Refusal.FirstLine = 10;

  // The reason decides what the brackets after the system's name explain: OutsideArea gives the
  // area in degrees, OutsideZoneEastings the easting without its zone or strip number.
  const auto withoutPosition = [&refused](double x, double y, const char* systemName,
                                          TNoPositionReason reason) {
    TConversionResult result = refused(TRefusalReason::WithoutPosition, 12, x, y);
    result.Refusal.System = ParseSystemName(systemName);
    result.Refusal.SystemName = systemName;
    result.Refusal.NoPosition = reason;
    return result;
  };
  // The degree sign is written as its two UTF-8 bytes. The space after it is needed: a hex escape
  // takes in every hex digit that follows, so an E directly behind B0 would become part of it.
  constexpr const char* kDhdnArea =
      "(its area: 5\xC2\xB0 E to 16\xC2\xB0 E, 46.5\xC2\xB0 N to 56\xC2\xB0 N)";

  // First holds the system the drawing was found to be in, which the sentence sets against the
  // systems the shift applies to.
  TConversionResult noDatumShift = refused(TRefusalReason::DatumShiftDoesNotApply, 10, 0, 0);
  noDatumShift.Refusal.First = {TNumberPattern::UtmWithZone, 32};

  // The sentence names the output path, not the drawing, so this path differs visibly from
  // plan.dxf.
  TConversionResult sameFile = refused(TRefusalReason::SameFile, 0, 0, 0);
  sameFile.OutputFileName = "/d/plan.gpx";

  // Gives the same sentence as MissingGridFileStatus does for this grid. The expected text is the
  // Debian one, so its row is left out on Windows.
  TConversionResult missingGrid = refused(TRefusalReason::MissingGrid, 0, 0, 0);
  missingGrid.Refusal.MissingGrid = TMissingGridFile("BETA2007.gsb");

  TConversionResult missingProj = refused(TRefusalReason::MissingProj, 0, 0, 0);
  missingProj.Refusal.MissingProj = TMissingProj(27700, "");

  // In a system PROJ places, by its code, with its area of use (EPSG:27700's
  // BBOX[49.75,-9,61.01,2.01]); Gauss-Krüger numbers tell their system.
  TConversionResult outsideProjArea =
      refused(TRefusalReason::WithoutPosition, 12, 3500000, 5500000);
  // AreaBetween takes west, south, east, north, while the BBOX quoted above starts with the south.
  // A negative longitude is printed as west without its sign: -9 becomes 9° W.
  outsideProjArea.Refusal.System =
      TCoordinateSystem{.FirstStep = TFirstStep::Proj,
                        .Area = AreaBetween(-9, 49.75, 2.01, 61.01),
                        .EpsgCode = 27700};
  outsideProjArea.Refusal.SystemName = "EPSG:27700";
  // Degrees in a geographic system of PROJ's are its kind: no hint.
  TConversionResult outsideProjDegrees = refused(TRefusalReason::WithoutPosition, 12, 100, 50);
  // 100 lies east of the area's limit of 40.18. Angular marks the system's own numbers as degrees;
  // without it, 100 / 50 would fit degrees just as 150 / 80 does in GK, where [WGSGeo] is
  // suggested.
  outsideProjDegrees.Refusal.System =
      TCoordinateSystem{.FirstStep = TFirstStep::Proj,
                        .Area = AreaBetween(-16.1, 32.88, 40.18, 84.73),
                        .EpsgCode = 4258,
                        .Angular = true};
  outsideProjDegrees.Refusal.SystemName = "EPSG:4258";

  // Some rows depend on how an easting splits. 32512345 is zone 32 and 512345, hence the hint
  // [UTM32]. 2950000.5 is strip 2 and 950000.5, above the limit of 900,000 m, and gets no hint
  // because it already has the form of GK. 270 has no zone number to remove and lies below 100,000
  // m.
  const struct {
    const char* Name;
    TConversionResult Result;
    std::string Status;
  } cases[] = {
      {"converted", converted,
       "Ready. 1/2/3 POLYLINEs/LWPOLYLINEs/LINEs converted, and 4 ARCs; not converted: 5 "
       "INSERTs. (UTM zone 32)"},
      {"failed", failed, "Cannot write /out/plan.gpx: No space left on device"},
      {"stopped", stopped, "Conversion cancelled at line 7; nothing was written."},
      {"LWPOLYLINE error", lwPolylineError, "as the reader said it"},
      {"no system", refused(TRefusalReason::NoSystem, 10, 12.5, 100),
       "Line 10 of plan.dxf: 12.5 / 100: the drawing has local coordinates, not map "
       "coordinates; choose the system [any]; nothing was written."},
      {"no system, every number fits degrees", localDegrees,
       "Line 10 of plan.dxf: 150 / 80: the drawing has local coordinates, not map "
       "coordinates; choose the system [any], [WGSGeo] if the numbers are degrees; nothing "
       "was written."},
      {"undecided zone", refused(TRefusalReason::UndecidedZone, 0, 412345, 5800000),
       "plan.dxf: 412345 / 5800000: eastings of 6 digits are UTM without the zone number: "
       "choose UTM zone 32 or 33 [UTM32|UTM33]; nothing was written."},
      {"mixed systems", mixed,
       "plan.dxf mixes coordinate systems: line 10 is Gauss-Kr\xC3\xBCger, line 14 (0 / 0) has "
       "local coordinates; choose the system by hand; nothing was written."},
      {"mixed systems, local numbers first", mixedAfterLocal,
       "plan.dxf mixes coordinate systems: line 10 has local coordinates, line 14 (3500000 / "
       "5500000) is Gauss-Kr\xC3\xBCger; choose the system by hand; nothing was written."},
      {"without position",
       withoutPosition(32512345, 5500000, "GK", TNoPositionReason::OutsideArea),
       "The vertex at line 12 of plan.dxf, 32512345 / 5500000, has no position in the "
       "coordinate system GK " +
           std::string(kDhdnArea) +
           "; it looks like UTM zone 32 with the zone in front: [UTM32]; nothing was "
           "written."},
      {"without position, numbers that fit degrees",
       withoutPosition(150, 80, "GK", TNoPositionReason::OutsideArea),
       "The vertex at line 12 of plan.dxf, 150 / 80, has no position in the coordinate system "
       "GK " +
           std::string(kDhdnArea) +
           "; it looks like local coordinates, or degrees: [WGSGeo]; nothing was written."},
      {"outside the zone's eastings",
       withoutPosition(270, 170, "UTM32", TNoPositionReason::OutsideZoneEastings),
       "The vertex at line 12 of plan.dxf, 270 / 170, has no position in the coordinate system "
       "UTM32 (its easting without the zone number, 270, lies outside the zone's eastings, "
       "100,000 to 900,000 m); it fits no coordinate system (the drawing has local "
       "coordinates, not map coordinates); nothing was written."},
      {"outside the strip's eastings",
       withoutPosition(2950000.5, 5500000, "GK", TNoPositionReason::OutsideZoneEastings),
       "The vertex at line 12 of plan.dxf, 2950000.5 / 5500000, has no position in the "
       "coordinate system GK (its easting without the strip number, 950000.5, lies outside "
       "the strip's eastings, 100,000 to 900,000 m); nothing was written."},
      {"outside the grid", refused(TRefusalReason::OutsideGrid, 14, 0, 0),
       "The vertex at line 14 of plan.dxf lies outside the area of the BETA2007 grid; nothing "
       "was written."},
      {"datum shift does not apply", noDatumShift,
       "plan.dxf is UTM zone 32 with the zone in front: the datum shift BETA2007 applies to GK "
       "and BesselGeo only; nothing was written."},
      {"same file", sameFile, "Not converted: the output file /d/plan.gpx is the input file."},
      {"missing PROJ", missingProj,
       "Cannot place the drawing in EPSG:27700: PROJ finds no transformation from it to "
       "WGS84."},
      {"outside a PROJ system's area", outsideProjArea,
       "The vertex at line 12 of plan.dxf, 3500000 / 5500000, has no position in the "
       "coordinate system EPSG:27700 (its area: 9\xC2\xB0 W to 2.01\xC2\xB0 E, 49.75\xC2\xB0 N "
       "to 61.01\xC2\xB0 N); it looks like Gauss-Kr\xC3\xBCger: [GK]; nothing was written."},
      {"outside a geographic PROJ system's area", outsideProjDegrees,
       "The vertex at line 12 of plan.dxf, 100 / 50, has no position in the coordinate system "
       "EPSG:4258 (its area: 16.1\xC2\xB0 W to 40.18\xC2\xB0 E, 32.88\xC2\xB0 N to "
       "84.73\xC2\xB0 N); nothing was written."},
#ifndef _WIN32
      {"missing grid", missingGrid,
       "Cannot shift the datum with BETA2007: the grid file BETA2007.gsb is missing; install "
       "the Debian package proj-data."},
#endif
  };
  // Stands in for the host and supplies the bracketed choices, such as [any] or [UTM32|UTM33], so
  // the expected text shows where the host's words are inserted.
  const testing::TBracketWords words;
  // The name passed here is the input drawing's; the row's own name is printed on failure to tell
  // which case broke.
  for (const auto& c : cases)
    EXPECT_EQ(ResultStatus(c.Result, "plan.dxf", words), c.Status) << c.Name;
}

}  // namespace
}  // namespace vectrail
