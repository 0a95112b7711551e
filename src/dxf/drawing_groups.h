// The groups of the drawing itself, as the group reader reads them from the
// text.
#pragma once

#include <cstdint>

#include "core/text_reader.h"
#include "dxf/dxf_host.h"
#include "dxf/entity_reader.h"
#include "dxf/group_reader.h"
#include "dxf/group_source.h"

namespace vectrail::extraction {

class TDrawingGroups final : public TGroupSource {
 public:
  TDrawingGroups(TTextReader& input, TDxfHost& host) : reader_(input, host) {}

  bool Next() override;

  // What the end of the input means from now on.
  void SetEndOfInputOutcome(TExtractOutcome outcome) noexcept { endOfInputOutcome_ = outcome; }
  // Why Next last returned false.
  TExtractOutcome Ending() const noexcept { return ending_; }
  // Physical lines read so far.
  std::int32_t LineNumber() const noexcept { return reader_.LineNumber(); }

 private:
  TGroupReader reader_;
  TExtractOutcome endOfInputOutcome_ = TExtractOutcome::NoEntitiesSection;
  TExtractOutcome ending_ = TExtractOutcome::Done;
};

}  // namespace vectrail::extraction
