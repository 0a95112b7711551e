#include "geodesy/datum_shift_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "geodesy/system_name.h"

namespace vectrail {
namespace {

TEST(DatumShiftChoice, NamesInAnyLetterCase) {
  const struct {
    std::string_view Name;
    std::optional<TDatumShift> Expected;
  } cases[] = {
      {"helmert", TDatumShift::Helmert},
      {"Helmert", TDatumShift::Helmert},
      {"BETA2007", TDatumShift::Beta2007},
      {"beta2007", TDatumShift::Beta2007},
      {"Beta2007", TDatumShift::Beta2007},
      {"BETA", std::nullopt},
      {"BETA2007.gsb", std::nullopt},
      {" helmert", std::nullopt},
      {"none", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDatumShiftName(c.Name), c.Expected) << c.Name;
}

// Only GK and BesselGeo lie on Bessel 1841, where a grid can take over and
// the seven parameters are needed; the others end on WGS84 without a shift.
// Empty: the choice does not apply.
TEST(DatumShiftChoice, GridOnlyForTheSystemsOnBessel) {
  constexpr std::optional<TDatumShift> kNotApplicable;
  const struct {
    std::string_view System;
    std::optional<TDatumShift> Helmert;
    std::optional<TDatumShift> Beta2007;
    std::optional<TDatumShift> None;
  } cases[] = {
      {"GK", TDatumShift::Helmert, TDatumShift::Beta2007, kNotApplicable},
      {"BesselGeo", TDatumShift::Helmert, TDatumShift::Beta2007, kNotApplicable},
      {"UTM32", TDatumShift::None, kNotApplicable, TDatumShift::None},
      {"CH1903", TDatumShift::None, kNotApplicable, TDatumShift::None},
      {"WGSGeo", TDatumShift::None, kNotApplicable, TDatumShift::None},
  };
  const auto shiftOf = [](const std::optional<TCoordinateSystem>& system) {
    return system ? std::optional(system->DatumShift) : std::nullopt;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.System);
    const TCoordinateSystem system = *ParseSystemName(c.System);
    EXPECT_EQ(shiftOf(WithDatumShift(system, TDatumShift::Helmert)), c.Helmert);
    EXPECT_EQ(shiftOf(WithDatumShift(system, TDatumShift::Beta2007)), c.Beta2007);
    EXPECT_EQ(shiftOf(WithDatumShift(system, TDatumShift::None)), c.None);
    // Only the datum shift changes.
    if (const auto shifted = WithDatumShift(system, TDatumShift::Helmert)) {
      EXPECT_EQ(shifted->FirstStep, system.FirstStep);
      EXPECT_TRUE(shifted->Ellipsoid == system.Ellipsoid);
      EXPECT_EQ(shifted->Zone, system.Zone);
    }
  }
}

// The seven parameters take back a system that had the grid.
TEST(DatumShiftChoice, HelmertReplacesTheGrid) {
  const TCoordinateSystem gk = *ParseSystemName("GK");
  const std::optional<TCoordinateSystem> grid = WithDatumShift(gk, TDatumShift::Beta2007);
  ASSERT_TRUE(grid);
  const std::optional<TCoordinateSystem> back = WithDatumShift(*grid, TDatumShift::Helmert);
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == gk);
}

}  // namespace
}  // namespace vectrail
