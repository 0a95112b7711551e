#include "conversion/conversion_status.h"

#include "geodesy/datum_shift_choice.h"

namespace vectrail {

namespace {

std::string LinePrefix(std::int32_t lineNumber) {
  return "Line " + std::to_string(lineNumber);
}

// "The vertex at line 12 of " or, without a line, "A vertex of ".
std::string VertexOf(std::int32_t lineNumber) {
  return lineNumber > 0
             ? "The vertex at line " + std::to_string(lineNumber) + " of "
             : std::string("A vertex of ");
}

// "12 ARCs, 1 POINT": the kinds counted, the others left out.
std::string TallyList(std::span<const TEntityTally> tallies) {
  std::string list;
  for (const TEntityTally& tally : tallies) {
    if (tally.Count == 0) continue;
    if (!list.empty()) list += ", ";
    list += std::to_string(tally.Count) + " " + std::string(tally.Name);
    if (tally.Count != 1) list += 's';
  }
  return list;
}

}  // namespace

std::string ReadyStatus(std::int32_t polylineCount, std::int32_t lwPolylineCount,
                        std::int32_t lineCount, std::span<const TEntityTally> alsoConverted,
                        std::span<const TEntityTally> notConverted) {
  std::string status = "Ready. " + std::to_string(polylineCount) + "/" +
                       std::to_string(lwPolylineCount) + "/" + std::to_string(lineCount) +
                       " POLYLINEs/LWPOLYLINEs/LINEs converted";
  if (const std::string also = TallyList(alsoConverted); !also.empty())
    status += ", and " + also;
  if (const std::string missed = TallyList(notConverted); !missed.empty())
    status += "; not converted: " + missed;
  return status + ".";
}

std::vector<TEntityTally> OtherKindsConverted(const TEntityCounts& counts) {
  return {{"ARC", counts.Arcs},
          {"CIRCLE", counts.Circles},
          {"ELLIPSE", counts.Ellipses},
          {"SPLINE", counts.Splines},
          {"POINT", counts.Points}};
}

std::string MissingGridFileStatus(TDatumShift datumShift,
                                  std::string_view gridFile) {
  return "Cannot shift the datum with " + std::string(DatumShiftName(datumShift)) +
         ": the grid file " + std::string(gridFile) +
         " is missing; install the Debian package " +
         std::string(kGridFilePackage) + ".";
}

std::string SameFileStatus(std::string_view outputFileName) {
  return "Not converted: the output file " + std::string(outputFileName) +
         " is the input file.";
}

std::string ExtractFailureStatus(const TExtractResult& result,
                                 std::string_view inputFileName) {
  const std::string input(inputFileName);
  switch (result.Outcome) {
    case TExtractOutcome::Done:
    case TExtractOutcome::LwPolylineError:
      return {};
    case TExtractOutcome::NoEntitiesSection:
      return "No ENTITIES section in " + input + ".";
    case TExtractOutcome::SectionWithoutName:
      return LinePrefix(result.LineNumber) + " Error in SECTION. GC 2 expected.";
    case TExtractOutcome::EndedInsideEntities:
      return input + " ends inside the ENTITIES section (line " +
             std::to_string(result.LineNumber) + ").";
    case TExtractOutcome::NotAsciiDxf:
      return input + " is not an ASCII DXF file; save the drawing as ASCII DXF.";
    case TExtractOutcome::Stopped:
      return "Conversion cancelled at line " +
             std::to_string(result.LineNumber) + "; nothing was written.";
  }
  return {};
}

std::string VertexWithoutPositionStatus(std::string_view inputFileName,
                                        std::int32_t lineNumber,
                                        std::string_view systemName) {
  return VertexOf(lineNumber) + std::string(inputFileName) +
         " has no position in the coordinate system " + std::string(systemName) +
         "; nothing was written.";
}

std::string OutsideGridStatus(std::string_view inputFileName,
                              std::int32_t lineNumber, TDatumShift datumShift) {
  return VertexOf(lineNumber) + std::string(inputFileName) +
         " lies outside the area of the " +
         std::string(DatumShiftName(datumShift)) +
         " grid; nothing was written.";
}

std::string IoErrorStatus(std::string_view action, const TIoError& error) {
  return "Cannot " + std::string(action) + " " + error.Path() + ": " +
         error.Reason();
}

}  // namespace vectrail
