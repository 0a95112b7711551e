// Reading of an ASCII DXF file one group at a time: a group-code line
// holding a non-negative integer, then a value line kept exactly as read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text_reader.h"
#include "dxf/dxf_host.h"

namespace vectrail {

// One DXF group.
struct TItem {
  static constexpr std::int32_t kMalformedCode = -1;

  std::int32_t Code = 0;  // kMalformedCode after a malformed code line
  std::string Value;      // kept from the last good group after a malformed one
};

enum class TGroupStatus {
  Read,        // CurrentGroup holds the next group, or kMalformedCode
  EndOfInput,  // no line was left where a code line was due
  Stopped,     // the host declined to go on after a malformed code line, or asked to stop
};

class TGroupReader {
 public:
  // Reads `input` from where it stands; both must outlive the reader.
  TGroupReader(TTextReader& input, TDxfHost& host) : input_(input), host_(host) {}

  // Reads the next group into CurrentGroup. A malformed or negative code
  // line is reported to the host and leaves Code at kMalformedCode; its
  // value line is not read, so the pairing of the following lines shifts.
  TGroupStatus ReadGroup();

  const TItem& CurrentGroup() const noexcept { return current_; }

  // Physical lines read so far.
  std::int32_t LineNumber() const noexcept { return lineNumber_; }

 private:
  void CountLine() noexcept;

  TTextReader& input_;
  TDxfHost& host_;
  TItem current_;  // its Value storage is reused from group to group
  std::int32_t lineNumber_ = 0;
  unsigned groupsSinceAdvance_ = 0;
};

// The text of the malformed-code message for line `lineNumber`.
std::string GroupCodeErrorMessage(std::int32_t lineNumber);

}  // namespace vectrail
