#include "geodesy/datum_shift_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace vectrail {
namespace {

TEST(DatumShiftChoice, NamesInAnyLetterCase) {
  const struct {
    std::string_view Name;
    std::optional<TDatumShift> Expected;
  } cases[] = {
      {"helmert", TDatumShift::Helmert},   {"Helmert", TDatumShift::Helmert},
      {"BETA2007", TDatumShift::Beta2007}, {"beta2007", TDatumShift::Beta2007},
      {"Beta2007", TDatumShift::Beta2007}, {"BETA", std::nullopt},
      {"BETA2007.gsb", std::nullopt},      {" helmert", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDatumShiftName(c.Name), c.Expected) << c.Name;
}

// Only GK and BesselGeo lie on Bessel 1841, where a grid can take over.
TEST(DatumShiftChoice, GridOnlyForTheSystemsOnBessel) {
  const struct {
    std::string_view System;
    bool Helmert;
    bool Beta2007;
  } cases[] = {
      {"GK", true, true},      {"BesselGeo", true, true}, {"UTM32", true, false},
      {"CH1903", true, false}, {"WGSGeo", true, false},   {"Mercator", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DatumShiftAppliesTo(TDatumShift::Helmert, c.System), c.Helmert) << c.System;
    EXPECT_EQ(DatumShiftAppliesTo(TDatumShift::Beta2007, c.System), c.Beta2007) << c.System;
  }
}

}  // namespace
}  // namespace vectrail
