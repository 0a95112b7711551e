// The curve tolerance, given in metres on the ground, in the units the
// drawing's numbers are in: metres in the grids, degrees of the longest
// degree on WGS84 (111,700 m) in degrees, and for a system PROJ places its
// own unit as EPSG gives it (projinfo: the US survey foot 1200/3937 m, the
// grad 0.9°).
#include "conversion/ground_tolerance.h"

#include <gtest/gtest.h>

#include <string>

#include "support/proj_present.h"

namespace vectrail {
namespace {

TEST(GroundTolerance, InTheDrawingsUnits) {
  const struct {
    std::string System;
    double Expected;  // for 0.05 m
    bool NeedsProj;
  } cases[] = {
      {"GK", 0.05, false},
      {"UTM32", 0.05, false},
      {"CH1903", 0.05, false},
      {"WGSGeo", 0.05 / 111700.0, false},
      {"BesselGeo", 0.05 / 111700.0, false},
      {"EPSG:27700", 0.05, true},
      {"EPSG:2263", 0.05 * 3937.0 / 1200.0, true},  // US survey feet
      {"EPSG:4258", 0.05 / 111700.0, true},         // degrees
      {"EPSG:4807", 0.05 / 111700.0 / 0.9, true},   // grads
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.System);
    if (c.NeedsProj && !testing::WhyNoProj().empty()) continue;
    TConversionOptions options;
    options.System = *ReadSystemChoice(c.System, TDatumShift::Helmert).Choice;
    const TGroundTolerance tolerance(options);
    // The vertex plays no part once the system is named.
    EXPECT_NEAR(tolerance.InDrawingUnits({3500000, 5500000, 0}), c.Expected,
                c.Expected * 1e-12);
  }
}

}  // namespace
}  // namespace vectrail
