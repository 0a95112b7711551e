/*
 * Steps the group reader on by one group and, when none comes, keeps the reason for Ending, as
 * last set for the end of input.
 */
#include "dxf/drawing_groups.h"

namespace vectrail::extraction {

bool TDrawingGroups::Next() {
  const TGroupStatus status = reader_.ReadGroup();
  group_ = &reader_.CurrentGroup();
  line_ = reader_.LineNumber();
  switch (status) {
    case TGroupStatus::Read: return true;
    case TGroupStatus::EndOfInput: ending_ = endOfInputOutcome_; return false;
    case TGroupStatus::Stopped: ending_ = TExtractOutcome::Stopped; return false;
  }
  return false;
}

}  // namespace vectrail::extraction
