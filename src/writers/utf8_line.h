// How lines that carry text of the drawing reach an OSM file, which
// declares UTF-8; the lines the writer composes of ASCII alone skip it.
#pragma once

#include <string_view>

#include "core/text_writer.h"

namespace vectrail {

// Writes `line` and its line end as UTF-8: a valid line unchanged and
// without a copy; otherwise every byte outside a valid UTF-8 sequence is
// taken as a Latin-1 character and written as its UTF-8 bytes, so "ä" held
// as the byte E4 is written C3 A4.
void WriteUtf8Line(TTextWriter& output, std::string_view line);

}  // namespace vectrail
