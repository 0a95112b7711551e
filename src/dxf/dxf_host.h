// What the DXF reader needs of whoever runs it: a place for the status text
// and someone to tell about malformed group codes. The window shows a modal
// box, the command line prints a line, tests record the calls.
#pragma once

#include <string_view>

namespace vectrail {

class TDxfHost {
 public:
  virtual ~TDxfHost() = default;

  // The one-line status of the run.
  virtual void ShowStatus(std::string_view text) = 0;

  // A malformed group-code line, with its full message text. Returns true to
  // go on reading, false to stop the run.
  virtual bool ReportGroupCodeError(std::string_view message) = 0;

  // Called after every kGroupsPerAdvance groups read, so that whoever owns
  // the input can tell how far the reading got. Most hosts do not care.
  virtual void ReadingAdvanced() {}

  // Asked after each ReadingAdvanced: true ends the reading there, as a
  // declined group-code error does (a window closed during the run).
  virtual bool StopRequested() { return false; }

  // Seldom enough that the call costs nothing per line; often enough that
  // a drawing of a few megabytes advances by the percent.
  static constexpr unsigned kGroupsPerAdvance = 4096;
};

}  // namespace vectrail
