// What the drawing fuzz target checks of one input, also run by the test
// suite on every input that once failed.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

// Reads `bytes` as a drawing and writes it in both formats, in memory, as
// the conversion job does. A first group 999 (a DXF comment) may name the
// coordinate system, "999\nWGSGeo\n..."; otherwise it is GK; an odd length
// inverts the vertices. Returns what went wrong, empty when nothing did:
// each output is complete, plain XML text, and every coordinate in it a
// position on the earth; a vertex without a position is found again in the
// drawing, as the job finds it to name its line; the search for a GEODATA
// object finds the same one whatever the chunks it reads.
std::string CheckDrawing(std::string_view bytes);

}  // namespace vectrail
