/*
 * Ties each output format to its names and to a function that builds its formatter from the run's
 * options. Lookups by enum value or by name scan one constant table and hand out references or
 * pointers into it, which stay valid for the whole program.
 */
#include "conversion/output_formats.h"

#include "writers/geojson_writer.h"
#include "writers/gpx_writer.h"
#include "writers/kml_writer.h"
#include "writers/osm_writer.h"

namespace vectrail {

namespace {

std::unique_ptr<TEntityFormatter> MakeGpx(const TConversionOptions& options,
                                          std::string_view inputPath) {
  // Points and texts share one flag: either option alone turns it on.
  return std::make_unique<TGpxFormatter>(
      inputPath, TGpxOptions{options.Points || options.Texts, options.Heights});
}

std::unique_ptr<TEntityFormatter> MakeOsm(const TConversionOptions& options,
                                          std::string_view /*inputPath*/) {
  return std::make_unique<TOsmFormatter>(options.NameTag, options.Points || options.Texts,
                                         options.Join);
}

std::unique_ptr<TEntityFormatter> MakeKml(const TConversionOptions& options,
                                          std::string_view inputPath) {
  return std::make_unique<TKmlFormatter>(inputPath, TKmlOptions{options.Heights});
}

std::unique_ptr<TEntityFormatter> MakeGeoJson(const TConversionOptions& options,
                                              std::string_view /*inputPath*/) {
  return std::make_unique<TGeoJsonFormatter>(TGeoJsonOptions{options.Heights});
}

// The initialisers are positional, so each row must keep the field order of TOutputFormatRow.
constexpr TOutputFormatRow kOutputFormats[] = {
    {TOutputFormat::Gpx, "gpx", ".gpx", "GPX", MakeGpx},
    {TOutputFormat::Osm, "osm", ".osm", "OSM", MakeOsm},
    {TOutputFormat::Kml, "kml", ".kml", "KML", MakeKml},
    {TOutputFormat::GeoJson, "geojson", ".geojson", "GeoJSON", MakeGeoJson},
};

}  // namespace

std::span<const TOutputFormatRow> OutputFormats() { return kOutputFormats; }

const TOutputFormatRow& OutputFormatRow(TOutputFormat format) {
  for (const TOutputFormatRow& row : kOutputFormats)
    if (row.Format == format) return row;
  // A format without a row gets the first one, GPX, so the reference always refers to a real row.
  return kOutputFormats[0];
}

// The match is exact: "gpx" finds its row, while "GPX" and ".gpx" give null.
const TOutputFormatRow* FindOutputFormat(std::string_view name) {
  for (const TOutputFormatRow& row : kOutputFormats)
    if (row.Name == name) return &row;
  return nullptr;
}

std::string OutputFormatNames() {
  std::string names;
  const std::span<const TOutputFormatRow> rows = OutputFormats();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // With four rows, i = 1 and 2 put ", " before the name and i = 3 puts " or "; the first name
    // gets no separator.
    if (i != 0) names += i + 1 == rows.size() ? " or " : ", ";
    names += rows[i].Name;
  }
  return names;
}

}  // namespace vectrail
