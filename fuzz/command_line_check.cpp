/*
 * Checks properties of the command line parser and the system names on arbitrary bytes. The same
 * input is used twice: split into arguments for ParseCommandLine, then whole as a system name.
 * Each check returns an empty string when its properties hold and otherwise a sentence naming the
 * one that broke; the first problem ends the run.
 */
#include "fuzz/command_line_check.h"

#include <cmath>
#include <optional>
#include <vector>

#include "cli/command_line.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/system_name.h"
#include "geodesy/transform_by_name.h"

namespace vectrail {

namespace {

constexpr std::int32_t kFirstUtmZone = 1;
constexpr std::int32_t kLastUtmZone = 60;

std::vector<std::string> Arguments(std::string_view bytes) {
  std::vector<std::string> arguments;
  // The condition includes the end of the input, so "a\0" gives "a" and an empty argument, and
  // empty input gives one empty argument. Without a further NUL, end is clipped to the size and
  // start lands one past it, which ends the loop.
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

std::string CheckParse(const std::vector<std::string>& arguments) {
  const TCommandLineParse parse = ParseCommandLine(arguments);
  if (!parse.CommandLine) {
    if (parse.Error.empty()) return "a refused command line without a reason";
    if (parse.Error.find('\n') != std::string::npos) return "a reason of more than one line";
    return {};
  }
  const TCommandLine& line = *parse.CommandLine;
  if (line.ShowHelp || line.ShowVersion) return {};
  if (line.Drawings.empty()) return "a usable command line without a drawing";
  const TSystemChoice& choice = line.Conversion.System;
  // The label and IsAuto must agree both ways; an automatic choice then leaves before Named is
  // read.
  const bool found = choice.Label == kAutoSystemName;
  if (found != choice.IsAuto()) return "a command line whose label and auto disagree";
  if (found) return {};
  // A system PROJ places is the one of the code its label names.
  if (choice.Named->FirstStep == TFirstStep::Proj) {
    if (choice.Label != "EPSG:" + std::to_string(choice.Named->EpsgCode))
      return "a usable command line whose code is not the one it names";
    return {};
  }
  // The system, its datum shift set aside, is the one its label names.
  const std::optional<TCoordinateSystem> named = ParseSystemName(choice.Label);
  if (!named) return "a usable command line with an unknown system";
  if (WithDatumShift(*named, TDatumShift::Helmert) !=
      WithDatumShift(*choice.Named, TDatumShift::Helmert))
    return "a usable command line whose system is not the one it names";
  return {};
}

std::string CheckSystemName(std::string_view name) {
  const std::optional<TCoordinateSystem> system = ParseSystemName(name);
  // Only whether a result comes back is compared, not its value: both functions must accept or
  // refuse the same names.
  const std::optional<TCoordinate> point = TransformToWGSGeo({500000.0L, 5500000.0L}, name);
  if (system.has_value() != point.has_value())
    return "the name and the transformation disagree on the name";
  if (system && system->FirstStep == TFirstStep::UtmGrid &&
      (system->Zone < kFirstUtmZone || system->Zone > kLastUtmZone))
    return "UTM zone " + std::to_string(system->Zone);
  return {};
}

}  // namespace

std::string CheckCommandLine(std::string_view bytes) {
  if (std::string problem = CheckParse(Arguments(bytes)); !problem.empty()) return problem;
  return CheckSystemName(bytes);
}

}  // namespace vectrail
