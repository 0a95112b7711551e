/*
 * Writes heights with a fixed number of decimals, alone or after a longitude and latitude, as
 * comma-separated numbers without padding.
 */
#include "writers/height_format.h"

#include <charconv>
#include <string_view>

#include "writers/coordinate_format.h"

namespace vectrail {

namespace {

// The largest double has 309 digits before the point.
constexpr std::size_t kMaxHeightChars = 320;

}  // namespace

void AppendHeight(std::string& out, double height) {
  char text[kMaxHeightChars];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, height,
                                                    std::chars_format::fixed, kHeightDecimals);
  std::string_view fixed(text, static_cast<std::size_t>(result.ptr - text));
  // A negative height that rounds to zero would read as minus zero; its sign goes when only zeros
  // and the point follow. -5 keeps its sign.
  if (fixed.front() == '-' && fixed.find_first_not_of("-0.") == std::string_view::npos)
    fixed.remove_prefix(1);
  out.append(fixed);
}

void AppendLonLatHeight(std::string& out, const TCoordinate& wgs, double height,
                        bool withHeight) {
  // Longitude comes first.
  AppendCoordinate(out, wgs.X, kUnpadded);
  out += ',';
  AppendCoordinate(out, wgs.Y, kUnpadded);
  if (!withHeight) return;
  out += ',';
  AppendHeight(out, height);
}

}  // namespace vectrail
