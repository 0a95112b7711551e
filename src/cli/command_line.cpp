/*
 * Turns the argument list of a command-line run into either a filled set of options or one error
 * text. A single pass over the arguments sorts them into drawings, long options and bundled short
 * options, looks each option up in one table and applies it to a result under construction.
 * Control files are opened and read during that pass. What depends on several arguments together,
 * such as the system with its datum shift, waits for a final check after the pass. The first error
 * ends the work, and the half-filled result is then dropped.
 */
#include "cli/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "conversion/control_points.h"
#include "conversion/output_formats.h"
#include "core/file_beside.h"
#include "core/io_error.h"
#include "core/printable_text.h"
#include "geodesy/datum_shift_choice.h"
#include "geodesy/system_choice.h"
#include "geodesy/system_name.h"

namespace vectrail {

namespace {

constexpr std::string_view kEndOfOptions = "--";
// Enough for the most control points a file may hold, with long names.
constexpr std::uint64_t kMaxControlFileBytes = std::uint64_t{16} << 20;

// A new option needs a value here, a row in kOptions and a case in TParser::Apply.
enum class TOption {
  Format,
  OutputDir,
  NameTag,
  Join,
  Invert,
  System,
  DatumShift,
  Curves,
  Blocks,
  Points,
  Texts,
  Heights,
  Tolerance,
  Control,
  ControlFile,
  ControlTolerance,
  Help,
  Version
};

struct TOptionSpec {
  TOption Option;
  char Short;  // '\0': long name only
  std::string_view Long;
  // Decides how the parser goes on: with true, the rest of the argument or the next argument is
  // consumed as the value; with false, a value attached with "=" is an error.
  bool TakesValue;
};

constexpr TOptionSpec kOptions[] = {
    {TOption::Format, 'f', "format", true},
    {TOption::OutputDir, 'o', "output-dir", true},
    {TOption::NameTag, 'n', "name-tag", false},
    {TOption::Join, '\0', "join", false},
    {TOption::Invert, 'i', "invert", false},
    {TOption::System, 's', "system", true},
    {TOption::DatumShift, 'd', "datum-shift", true},
    {TOption::Curves, '\0', "curves", false},
    {TOption::Blocks, '\0', "blocks", false},
    {TOption::Points, '\0', "points", false},
    {TOption::Texts, '\0', "texts", false},
    {TOption::Heights, '\0', "heights", false},
    {TOption::Tolerance, '\0', "tolerance", true},
    {TOption::Help, 'h', "help", false},
    {TOption::Version, '\0', "version", false},
    {TOption::Control, '\0', "control", true},
    {TOption::ControlFile, '\0', "control-file", true},
    {TOption::ControlTolerance, '\0', "control-tolerance", true},
};

// The braces matter: they make a string of the two characters. With parentheses the '-' would be
// taken as a repeat count for the letter.
std::string ShortName(char letter) { return std::string{'-', letter}; }

// A positive, finite number in plain decimal or exponent form, and nothing
// else ("0x1p-4", "inf", " 1" are none).
std::optional<double> ParsePositiveNumber(std::string_view text) {
  double value = 0.0;
  const char* const end = text.data() + text.size();
  const std::from_chars_result result =
      std::from_chars(text.data(), end, value, std::chars_format::general);
  // Reading must stop exactly at the end, so "5m" fails on its tail and "0x1p-4" after its leading
  // 0. A number too large for a double, such as "1e999", fails by its error code, while "inf" and
  // "nan" do parse and are turned away by the finiteness test.
  if (text.empty() || result.ec != std::errc{} || result.ptr != end || !std::isfinite(value) ||
      value <= 0.0)
    return std::nullopt;
  return value;
}

const TOptionSpec* FindShort(char name) {
  // The '\0' test keeps a NUL character inside an argument from matching the first option that has
  // a long name only.
  for (const TOptionSpec& option : kOptions)
    if (option.Short != '\0' && option.Short == name) return &option;
  return nullptr;
}

// Only the full name matches, in its exact letter case; an abbreviation such as "--form" finds
// nothing.
const TOptionSpec* FindLong(std::string_view name) {
  for (const TOptionSpec& option : kOptions)
    if (option.Long == name) return &option;
  return nullptr;
}

// Good for one Parse: the result and the error gather in members that are not reset. It keeps a
// reference to the arguments, which must outlive it.
class TParser {
 public:
  explicit TParser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  TCommandLineParse Parse() {
    for (next_ = 0; next_ < arguments_.size() && error_.empty();) {
      // The index moves on before the argument is looked at, so an option that needs a value finds
      // it at next_ and the loop then goes on behind that value.
      const std::string& argument = arguments_[next_++];
      // The order of these tests counts: "--" alone must be caught before the long options, and
      // those before the short ones, or "--join" would be read as a bundle of letters. A lone "-"
      // falls through and is taken as a drawing.
      if (argument == kEndOfOptions) {
        while (next_ < arguments_.size()) result_.Drawings.push_back(arguments_[next_++]);
      } else if (argument.starts_with("--")) {
        LongOption(std::string_view(argument).substr(2));
      } else if (argument.size() > 1 && argument[0] == '-') {
        ShortOptions(std::string_view(argument).substr(1));
      } else {
        result_.Drawings.push_back(argument);
      }
    }
    if (error_.empty()) Check();
    if (!error_.empty()) return {std::nullopt, error_};
    return {result_, {}};
  }

 private:
  void LongOption(std::string_view text) {
    const std::size_t equals = text.find('=');
    // Split at the first "=" only: "--control=a=b" gives the name "control" and the value "a=b".
    // Without "=", the length is npos and the name is the whole text.
    const std::string_view name = text.substr(0, equals);
    const TOptionSpec* option = FindLong(name);
    if (option == nullptr) {
      error_ = "unknown option --" + PrintableText(name);
    } else if (!option->TakesValue) {
      if (equals != std::string_view::npos)
        error_ = "option --" + std::string(name) + " takes no value";
      else
        Apply(*option, {});
    } else if (equals != std::string_view::npos) {
      Apply(*option, text.substr(equals + 1));
    } else {
      ApplyNextArgument(*option, "--" + std::string(name));
    }
  }

  void ShortOptions(std::string_view letters) {
    for (std::size_t i = 0; i < letters.size() && error_.empty(); ++i) {
      const TOptionSpec* option = FindShort(letters[i]);
      if (option == nullptr) {
        error_ = "unknown option " + PrintableText(ShortName(letters[i]));
      } else if (!option->TakesValue) {
        Apply(*option, {});
      } else if (i + 1 < letters.size()) {
        // A letter that takes a value swallows the rest of the bundle: "-nfosm" sets the name tag,
        // then the format "osm". An "=" is not skipped here, so "-s=UTM32" passes on "=UTM32".
        Apply(*option, letters.substr(i + 1));
        return;
      } else {
        ApplyNextArgument(*option, ShortName(letters[i]));
      }
    }
  }

  void ApplyNextArgument(const TOptionSpec& option, const std::string& shown) {
    if (next_ >= arguments_.size()) {
      error_ = "option " + shown + " needs a value";
      return;
    }
    // The next argument is taken whatever it looks like: in "-o -n", "-n" is the output folder and
    // not an option.
    Apply(option, arguments_[next_++]);
  }

  // A repeated single-valued option overwrites the earlier one, while control points add up. The
  // value is a view into the arguments, or empty for an option without one.
  void Apply(const TOptionSpec& option, std::string_view value) {
    TConversionOptions& conversion = result_.Conversion;
    switch (option.Option) {
      case TOption::Format:
        if (const TOutputFormatRow* format = FindOutputFormat(value)) {
          conversion.Format = format->Format;
        } else {
          error_ =
              "unknown format \"" + PrintableText(value) + "\" (" + OutputFormatNames() + ")";
        }
        break;
      case TOption::OutputDir: result_.OutputDir = std::string(value); break;
      case TOption::NameTag: conversion.NameTag = true; break;
      case TOption::Join: conversion.Join = true; break;
      case TOption::Invert: conversion.InvertVertices = true; break;
      // In any letter case, as -d; the name as the program spells it goes on.
      case TOption::System: systemName_ = CanonicalSystemName(value); break;
      case TOption::DatumShift:
        if (const auto datumShift = ParseDatumShiftName(value)) {
          datumShift_ = *datumShift;
        } else {
          error_ = "unknown datum shift \"" + PrintableText(value) + "\" (helmert or BETA2007)";
        }
        break;
      case TOption::Curves: conversion.Curves = true; break;
      case TOption::Blocks: conversion.Blocks = true; break;
      case TOption::Points: conversion.Points = true; break;
      case TOption::Texts: conversion.Texts = true; break;
      case TOption::Heights: conversion.Heights = true; break;
      case TOption::Tolerance:
        if (const auto metres = ParsePositiveNumber(value)) {
          conversion.ToleranceMetres = *metres;
        } else {
          error_ = "invalid tolerance \"" + PrintableText(value) +
                   "\" (a positive number of metres)";
        }
        break;
      case TOption::Control: {
        byControlOption_ = true;
        // The number counts the points gathered so far, those from files included: after a file of
        // three points, the next pair is passed on as "point 4".
        TControlPointsRead read = ParseControlPair(
            value, "point " + std::to_string(conversion.ControlPoints.size() + 1));
        if (read.Error.empty())
          conversion.ControlPoints.push_back(std::move(read.Points.front()));
        else
          error_ = "invalid control point \"" + PrintableText(value) + "\": " + read.Error;
        break;
      }
      case TOption::ControlFile: ReadControlFile(std::string(value)); break;
      case TOption::ControlTolerance:
        if (const auto metres = ParsePositiveNumber(value);
            metres && *metres >= kLeastControlToleranceMetres) {
          conversion.ControlToleranceMetres = *metres;
        } else {
          error_ = "invalid control tolerance \"" + PrintableText(value) +
                   "\" (a number of metres, 0.001 or more)";
        }
        break;
      case TOption::Help: result_.ShowHelp = true; break;
      case TOption::Version: result_.ShowVersion = true; break;
    }
  }

  // A CSV file of control points, its points after those given before.
  // It is read whole, every line of it seen, or refused.
  void ReadControlFile(const std::string& path) {
    // Kept as given, since the run later compares the file's identity with its outputs; the
    // printable form for statuses goes to controlFiles_.
    result_.ControlFiles.push_back(path);
    std::optional<std::string> text;
    try {
      text = ReadSmallText(path, kMaxControlFileBytes);
    } catch (const TIoError& error) {
      error_ = "cannot read the control file " + error.Path() + ": " + error.Reason();
      return;
    }
    if (!text) {
      error_ = "the control file " + PrintableText(path) + " holds more than " +
               ByteCapText(kMaxControlFileBytes) + ", more than a control file may (" +
               GroupedCount(kMaxControlPoints) + " points at most); give fewer points";
      return;
    }
    TControlPointsRead read = ParseControlCsv(*text);
    if (!read.Error.empty()) {
      error_ = "line " + std::to_string(read.ErrorLine) + " of the control file " +
               PrintableText(path) + ": " + read.Error;
      return;
    }
    for (TControlPoint& point : read.Points)
      result_.Conversion.ControlPoints.push_back(std::move(point));
    controlFiles_.push_back(PrintableText(path));
  }

  // Where the control points came from, as the statuses name them.
  std::string ControlSource() const {
    std::string files;
    // Three files read "a, b and c", two read "a and b".
    for (std::size_t i = 0; i < controlFiles_.size(); ++i)
      files += (i == 0                          ? ""
                : i + 1 == controlFiles_.size() ? " and "
                                                : ", ") +
               controlFiles_[i];
    // Files and single points join into one phrase, such as "of the control file a and given with
    // --control"; it stays empty when neither was used.
    std::string source;
    if (!files.empty())
      source = (controlFiles_.size() == 1 ? "of the control file " : "of the control files ") +
               files;
    if (byControlOption_)
      source += (source.empty() ? "" : " and ") + std::string("given with --control");
    return source;
  }

  // What can only be judged once every argument is read: the system and
  // its datum shift become one value here.
  void Check() {
    // Help and version need neither a drawing nor a valid system. An error met while reading the
    // arguments still wins over them.
    if (result_.ShowHelp || result_.ShowVersion) return;
    TSystemChoiceRead read =
        ReadSystemChoice(systemName_.value_or(std::string(kAutoSystemName)), datumShift_);
    if (!read.Choice) {
      error_ = std::move(read.Error);
      return;
    }
    result_.Conversion.System = std::move(*read.Choice);
    result_.Conversion.ControlSource = ControlSource();
    // Only OSM has nodes to share; a file in another format would quietly
    // be the same as without it.
    if (result_.Conversion.Join && result_.Conversion.Format != TOutputFormat::Osm)
      error_ = "--join applies to OSM only (-f osm)";
    else if (result_.Drawings.empty())
      error_ = "no drawing given";
  }

  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  std::optional<std::string> systemName_;  // none: auto
  std::vector<std::string> controlFiles_;  // read by --control-file, as given
  bool byControlOption_ = false;           // points given by --control
  TDatumShift datumShift_ = TDatumShift::Helmert;
  TCommandLine result_;
  std::string error_;
};

}  // namespace

// The parser lives only for this call.
TCommandLineParse ParseCommandLine(const std::vector<std::string>& arguments) {
  return TParser(arguments).Parse();
}

}  // namespace vectrail
