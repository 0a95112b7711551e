// The output formats, a row each: a new format is a formatter
// (TEntityFormatter) and a row here. The command line's -f, the output
// file's name, the run's formatter and the window's choice read the table.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "conversion/conversion_job.h"
#include "writers/entity_formatter.h"

namespace vectrail {

struct TOutputFormatRow {
  TOutputFormat Format;
  std::string_view Name;       // -f's value
  std::string_view Extension;  // of the output file, with its dot
  std::string_view Caption;    // the window's choice
  // The formatter for a run with `options` of the drawing at `inputPath`.
  std::unique_ptr<TEntityFormatter> (*MakeFormatter)(const TConversionOptions& options,
                                                     std::string_view inputPath);
};

// In the order the window and the usage show them.
std::span<const TOutputFormatRow> OutputFormats();

const TOutputFormatRow& OutputFormatRow(TOutputFormat format);
// Null for a name of no format.
const TOutputFormatRow* FindOutputFormat(std::string_view name);
// "gpx, osm, kml or geojson": the names, for a message.
std::string OutputFormatNames();

}  // namespace vectrail
