// The colours of the output files: an entity's colour as the drawing shows
// it, AutoCAD's colour index or a true colour, as RGB.
#pragma once

#include <array>
#include <cstdint>

#include "core/drawing.h"

namespace vectrail {

// 0xRRGGBB of each AutoCAD colour index (ezdxf's table, aci_colours.cpp).
extern const std::array<std::uint32_t, 256> kAciColours;

// The entity's true colour where it has one, else its colour index's.
inline std::uint32_t RgbOf(const TPolylineView& entity) {
  if (entity.TrueColour >= 0) return static_cast<std::uint32_t>(entity.TrueColour) & 0xFFFFFFu;
  return kAciColours[static_cast<std::uint8_t>(entity.Colour)];
}

}  // namespace vectrail
