// What a survey point (an INSERT with attributes) or a text point carries
// besides its position: its name, the first attribute's value (a text's
// own text), and the other attributes.
#pragma once

#include <string>

#include "core/drawing.h"

namespace vectrail {

// "HOEHE=12.5; CODE=7": the attributes after the first; empty for none.
inline std::string OtherAttributesText(const TPolylineView& entity) {
  std::string text;
  for (std::size_t i = 1; i < entity.Attributes.size(); ++i) {
    if (!text.empty()) text += "; ";
    text += entity.Attributes[i].first;
    text += '=';
    text += entity.Attributes[i].second;
  }
  return text;
}

}  // namespace vectrail
