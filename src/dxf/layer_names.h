// The layer names of a drawing's entities in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "dxf/text_decoder.h"

namespace vectrail::extraction {

class TLayerNames {
 public:
  // `acadVersion` and `codePage` as TDrawingTextDecoder takes them.
  TLayerNames(std::string_view acadVersion, std::string_view codePage)
      : decoder_(acadVersion, codePage) {}

  // Any other text of the drawing, decoded.
  std::string DecodeText(const std::string& raw) { return decoder_.Decode(raw); }

  // `raw`, the group 8 as written, decoded.
  const std::string& Decode(const std::string& raw) {
    // Most entities share their layer with the one before: decode once.
    if (!haveDecoded_ || raw != lastRaw_) {
      lastRaw_ = raw;
      lastDecoded_ = decoder_.Decode(raw);
      haveDecoded_ = true;
    }
    return lastDecoded_;
  }

 private:
  TDrawingTextDecoder decoder_;
  std::string lastRaw_;
  std::string lastDecoded_;
  bool haveDecoded_ = false;
};

}  // namespace vectrail::extraction
