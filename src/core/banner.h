#pragma once

#include <string_view>

namespace vectrail {

// The program's version line: window caption, creator of every output file.
inline constexpr std::string_view kProgramBanner = "vectrail Version 1.4 2009-10-06 by Brenkow";

}  // namespace vectrail
