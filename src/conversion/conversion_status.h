// The status texts of a conversion run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/io_error.h"
#include "dxf/entity_reader.h"
#include "geodesy/coordinate_system.h"

namespace vectrail {

inline constexpr std::string_view kConvertingStatus = "Converting...";

std::string ReadyStatus(std::int32_t polylineCount,
                        std::int32_t lwPolylineCount, std::int32_t lineCount);

// What the Ready status adds for the entities that the options left out:
// "; not converted: 45 SPLINEs, 12 INSERTs", empty when there are none.
std::string NotConvertedStatus(const TNotConverted& notConverted);

// The grid file of the datum shift cannot be opened.
std::string MissingGridFileStatus(TDatumShift datumShift,
                                  std::string_view gridFile);

std::string SameFileStatus(std::string_view outputFileName);

// Why the extraction did not reach the end of the ENTITIES section. Empty
// for an LWPOLYLINE error, whose text the reader has shown itself.
std::string ExtractFailureStatus(const TExtractResult& result,
                                 std::string_view inputFileName);

// A vertex that has no position in the coordinate system, named by the
// drawing line where its coordinates begin (0: not known).
std::string VertexWithoutPositionStatus(std::string_view inputFileName,
                                        std::int32_t lineNumber,
                                        std::string_view systemName);

// A vertex outside the area of the datum shift's grid, named as in
// VertexWithoutPositionStatus.
std::string OutsideGridStatus(std::string_view inputFileName,
                              std::int32_t lineNumber, TDatumShift datumShift);

// `action` is what failed: "open", "read", "create" or "write".
std::string IoErrorStatus(std::string_view action, const TIoError& error);

}  // namespace vectrail
