// Tests of the BETA2007 datum shift need PROJ's library and its grid
// BETA2007.gsb (Debian: proj-data); a build without them, such as the
// Windows build without a PROJ DLL, skips them alike on every platform.
#pragma once

#include <string>

#include "geodesy/datum_shift_choice.h"
#include "geodesy/ntv2_grid_shift.h"

namespace vectrail::testing {

// Why the grid cannot be used here, or the empty text when it can.
inline std::string WhyNoBeta2007Grid() {
  try {
    TNtv2GridShift grid{std::string(kBeta2007GridFile)};
  } catch (const TMissingGridFile& missing) {
    return "no PROJ library, or PROJ without its grid " + missing.FileName() +
           ", is found here";
  }
  return {};
}

}  // namespace vectrail::testing

// Skips the test, saying why, without PROJ or its BETA2007 grid.
#define VECTRAIL_SKIP_WITHOUT_BETA2007_GRID()                                         \
  if (const std::string why = ::vectrail::testing::WhyNoBeta2007Grid(); !why.empty()) \
  GTEST_SKIP() << why
