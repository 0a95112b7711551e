#include "dxf/group_reader.h"

#include <limits>

#include "dxf/number_parsing.h"

namespace vectrail {

namespace {

// Only blanks are removed; a tab stays and makes the code line malformed.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Most code lines are a few digits, right-aligned with blanks: they are
// converted here, and every other line by the general conversion.
constexpr std::size_t kMostPlainDigits = 9;  // cannot overflow 32 bits

bool ParsePlainCode(std::string_view line, std::int32_t& code) {
  std::size_t pos = 0;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  const std::size_t firstDigit = pos;
  std::int32_t value = 0;
  for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
    if (pos - firstDigit == kMostPlainDigits) return false;
    value = value * 10 + (line[pos] - '0');
  }
  if (pos != line.size() || pos == firstDigit) return false;
  code = value;
  return true;
}

}  // namespace

std::string GroupCodeErrorMessage(std::int32_t lineNumber) {
  return "Fehler in Zeile " + std::to_string(lineNumber) +
         ": Gruppennummer ist keine positive ganze Zahl.";
}

void TGroupReader::CountLine() noexcept {
  // Saturates instead of overflowing on inputs of more than 2^31 lines.
  if (lineNumber_ < std::numeric_limits<std::int32_t>::max()) ++lineNumber_;
}

TGroupStatus TGroupReader::ReadGroup() {
  std::string_view line;
  if (!input_.ReadLine(line)) return TGroupStatus::EndOfInput;
  if (++groupsSinceAdvance_ == TDxfHost::kGroupsPerAdvance) {
    groupsSinceAdvance_ = 0;
    host_.ReadingAdvanced();
    if (host_.StopRequested()) return TGroupStatus::Stopped;
  }
  CountLine();
  TIntegerParse code{0, true};
  if (!ParsePlainCode(line, code.Value)) code = ParseDxfInteger(TrimBlanks(line));
  if (!code.Complete || code.Value < 0) {
    current_.Code = TItem::kMalformedCode;
    return host_.ReportGroupCodeError(GroupCodeErrorMessage(lineNumber_))
               ? TGroupStatus::Read
               : TGroupStatus::Stopped;
  }
  current_.Code = code.Value;
  CountLine();
  // A value line missing at the very end of the input reads as empty.
  if (input_.ReadLine(line)) {
    current_.Value.assign(line);
  } else {
    current_.Value.clear();
  }
  return TGroupStatus::Read;
}

}  // namespace vectrail
