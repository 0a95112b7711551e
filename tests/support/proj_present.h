// Tests of the systems that PROJ places need PROJ's library; a build
// without it, such as the Windows build without a PROJ DLL, skips them.
#pragma once

#include <string>

#include "geodesy/proj_crs_transform.h"

namespace vectrail::testing {

// Why PROJ cannot place a system here, or the empty text when it can.
inline std::string WhyNoProj() {
  try {
    TProjCrsTransform probe(4326);
  } catch (const TMissingProj& missing) {
    return "PROJ cannot place EPSG:4326 here: " + std::string(missing.what());
  }
  return {};
}

}  // namespace vectrail::testing

// Skips the test, saying why, without PROJ.
#define VECTRAIL_SKIP_WITHOUT_PROJ()                                          \
  if (const std::string why = ::vectrail::testing::WhyNoProj(); !why.empty()) \
  GTEST_SKIP() << why
