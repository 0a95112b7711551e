// What the command-line fuzz target checks of one input, also run by the
// test suite on every input that once failed.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

// Reads `bytes` as the arguments of vectrail-cli (split at NUL bytes) and,
// whole, as a coordinate-system name. Returns what went wrong, empty when
// nothing did: a command line is usable or has a one-line reason, a usable
// one names a drawing and a known system, and a known system name selects a
// UTM zone only from 1 to 60 and carries a point somewhere or nowhere.
std::string CheckCommandLine(std::string_view bytes);

}  // namespace vectrail
