#include "geodesy/system_name.h"

#include "core/ascii_case.h"
#include "geodesy/system_choice.h"

namespace vectrail {
namespace {

constexpr std::size_t kZoneDigits = 2;
constexpr std::int32_t kDecimalBase = 10;
constexpr std::size_t kMostEpsgDigits = 9;  // within std::int32_t

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal integer the lenient way: leading blanks skipped, an optional
// sign, then digits. A malformed number yields the unsigned value of the digits
// before the first non-digit, 0 when there are none.
std::int32_t ReadZone(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  std::int32_t value = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i)
    value = value * kDecimalBase + (field[i] - '0');
  const bool wellFormed = i == field.size();
  return negative && wellFormed ? -value : value;
}

}  // namespace

std::optional<TListedSystem> ReadSystemName(std::string_view name) {
  if (name.starts_with(kEpsgPrefix)) return SystemOfEpsgCode(name);
  for (const TSystemRow& row : SystemRows()) {
    if (row.LastZone == 0) {
      if (name == row.Name) return TListedSystem{&row};
      continue;
    }
    if (!name.starts_with(row.Name)) continue;
    const std::int32_t zone = ReadZone(name.substr(row.Name.size(), kZoneDigits));
    // "UTM", "UTM0", "UTM61" or "UTMxy" names no zone; read as zone 0 it
    // would place every point at a meridian no UTM grid has.
    if (zone < 1 || zone > row.LastZone) return std::nullopt;
    return TListedSystem{&row, zone};
  }
  return std::nullopt;
}

std::optional<TCoordinateSystem> ParseSystemName(std::string_view name) {
  const std::optional<TListedSystem> listed = ReadSystemName(name);
  if (!listed) return std::nullopt;
  return listed->System();
}

std::optional<std::int32_t> ReadEpsgNumber(std::string_view name) {
  if (!name.starts_with(kEpsgPrefix)) return std::nullopt;
  const std::string_view digits = name.substr(kEpsgPrefix.size());
  if (digits.empty() || digits.size() > kMostEpsgDigits || digits.front() == '0')
    return std::nullopt;
  std::int32_t code = 0;
  for (const char digit : digits) {
    if (!IsDigit(digit)) return std::nullopt;
    code = code * kDecimalBase + (digit - '0');
  }
  return code;
}

std::string CanonicalSystemName(std::string_view name) {
  if (EqualsIgnoringAsciiCase(name, kAutoSystemName)) return std::string(kAutoSystemName);
  if (StartsWithIgnoringAsciiCase(name, kEpsgPrefix))
    return std::string(kEpsgPrefix) + std::string(name.substr(kEpsgPrefix.size()));
  for (const TSystemRow& row : SystemRows()) {
    if (row.LastZone == 0 && EqualsIgnoringAsciiCase(name, row.Name))
      return std::string(row.Name);
    if (row.LastZone != 0 && StartsWithIgnoringAsciiCase(name, row.Name))
      return std::string(row.Name) + std::string(name.substr(row.Name.size()));
  }
  return std::string(name);
}

}  // namespace vectrail
