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

// "45 SPLINEs" or "1 SPLINE".
std::string Counted(std::int32_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string NotConvertedStatus(const TNotConverted& notConverted) {
  const struct {
    std::int32_t Count;
    std::string_view One;
    std::string_view Many;
  } kinds[] = {{notConverted.Arcs, "ARC", "ARCs"},
               {notConverted.Circles, "CIRCLE", "CIRCLEs"},
               {notConverted.Ellipses, "ELLIPSE", "ELLIPSEs"},
               {notConverted.Splines, "SPLINE", "SPLINEs"},
               {notConverted.Inserts, "INSERT", "INSERTs"},
               {notConverted.Points, "POINT", "POINTs"},
               {notConverted.Meshes, "mesh", "meshes"}};
  std::string text;
  for (const auto& kind : kinds) {
    if (kind.Count == 0) continue;
    text += text.empty() ? "; not converted: " : ", ";
    text += Counted(kind.Count, kind.One, kind.Many);
  }
  return text;
}

std::string ReadyStatus(std::int32_t polylineCount,
                        std::int32_t lwPolylineCount, std::int32_t lineCount) {
  return "Ready. " + std::to_string(polylineCount) + "/" +
         std::to_string(lwPolylineCount) + "/" + std::to_string(lineCount) +
         " POLYLINEs/LWPOLYLINEs/LINEs converted.";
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
    case TExtractOutcome::SelfInsertingBlock:
      return "The block " + result.BlockName + " of " + input +
             " inserts itself (line " + std::to_string(result.LineNumber) +
             "); nothing was written.";
    case TExtractOutcome::TooManyBlockVertices:
      return "The copies of the block " + result.BlockName + " in " + input +
             " hold more than " + std::to_string(kMaxExpandedVertices) +
             " vertices (line " + std::to_string(result.LineNumber) +
             "); nothing was written.";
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
