#include "geodesy/system_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace vectrail {
namespace {

// The systems written out field by field: the first step and ellipsoid each
// name stands for, with the seven parameters on Bessel 1841, and the area
// (centre longitude, half its width, south, north): DHDN 5° to 16° E,
// 46.5° to 56° N; a UTM zone 9° either side of its central meridian
// 6·zone − 183°, 80° S to 84° N; CH1903 5.5° to 11° E, 45.5° to 48.2° N.
constexpr TSystemArea kDhdn{10.5, 5.5, 46.5, 56.0};
constexpr TCoordinateSystem kGk{.FirstStep = TFirstStep::GaussKruegerGrid,
                                .Ellipsoid = BesselEllipsoid,
                                .DatumShift = TDatumShift::Helmert,
                                .Area = kDhdn};
constexpr TCoordinateSystem kBesselGeo{.FirstStep = TFirstStep::Geographic,
                                       .Ellipsoid = BesselEllipsoid,
                                       .DatumShift = TDatumShift::Helmert,
                                       .Area = kDhdn};
constexpr TCoordinateSystem Utm(std::int32_t zone) {
  return {.FirstStep = TFirstStep::UtmGrid,
          .Ellipsoid = WGS84Ellipsoid,
          .Zone = zone,
          .Area = {6.0 * zone - 183.0, 9.0, -80.0, 84.0}};
}
constexpr TCoordinateSystem kCh1903{.FirstStep = TFirstStep::SwissGrid,
                                    .Ellipsoid = WGS84Ellipsoid,
                                    .Area = {8.25, 2.75, 45.5, 48.2}};
constexpr TCoordinateSystem kWgsGeo{.FirstStep = TFirstStep::Geographic,
                                    .Ellipsoid = WGS84Ellipsoid};

TEST(ParseSystemName, RecognisedNames) {
  const struct {
    std::string_view Name;
    TCoordinateSystem Expected;
  } cases[] =
      {
          {"GK", kGk},         {"EPSG:31467", kGk}, {"BesselGeo", kBesselGeo},
          {"UTM32", Utm(32)},  {"UTM32U", Utm(32)}, {"UTM32N", Utm(32)},
          {"UTM327", Utm(32)},  // the zone has two characters
          {"UTM5", Utm(5)},    {"UTM1", Utm(1)},    {"UTM60", Utm(60)},
          {"UTM5x", Utm(5)},   {"UTM 7", Utm(7)},   {"UTM+4", Utm(4)},
          {"CH1903", kCh1903}, {"WGSGeo", kWgsGeo},
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TCoordinateSystem> system = ParseSystemName(c.Name);
    ASSERT_TRUE(system.has_value());
    EXPECT_TRUE(*system == c.Expected);
  }
}

// Systems are equal by their values, whatever name selected them: a zone, a
// first step or an ellipsoid's parameters tell two apart.
TEST(CoordinateSystem, EqualByValue) {
  TEllipsoid otherParameters = BesselEllipsoid;
  otherParameters.DX = -598.1L;  // the eastern states' translation, EPSG 15869
  TCoordinateSystem gkOnOtherParameters = kGk;
  gkOnOtherParameters.Ellipsoid = otherParameters;
  EXPECT_TRUE(*ParseSystemName("GK") == *ParseSystemName("EPSG:31469"));
  EXPECT_TRUE(*ParseSystemName("UTM32") == *ParseSystemName("EPSG:25832"));
  EXPECT_FALSE(*ParseSystemName("UTM32") == *ParseSystemName("UTM33"));
  EXPECT_FALSE(*ParseSystemName("GK") == *ParseSystemName("BesselGeo"));
  EXPECT_FALSE(kGk == gkOnOtherParameters);
  EXPECT_FALSE(otherParameters == BesselEllipsoid);
}

TEST(ParseSystemName, ComparesWholeNamesCaseSensitively) {
  for (const std::string_view name : {"gk", "Gk", "GK ", " GK", "", "utm32", "besselgeo",
                                      "CH1903 ", "WGS84", "WGSGeo2", "Mercator"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseSystemName(name).has_value());
  }
}

// UTM zones run from 1 to 60; a name without one of them names no system.
TEST(ParseSystemName, UtmNameWithoutAZoneIsUnknown) {
  for (const std::string_view name :
       {"UTM", "UTM0", "UTM00", "UTM61", "UTM99", "UTMxy", "UTM-5", "UTM 0", "UTM+"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseSystemName(name).has_value());
  }
}

// The command line takes names in any letter case: a name known comes back
// as the program spells it, every other one as it was typed.
TEST(CanonicalSystemName, SpellsKnownNamesAsTheProgramDoes) {
  const struct {
    std::string_view Typed;
    std::string_view Canonical;
  } cases[] = {
      {"gk", "GK"},
      {"Gk", "GK"},
      {"GK", "GK"},
      {"besselgeo", "BesselGeo"},
      {"ch1903", "CH1903"},
      {"wgsgeo", "WGSGeo"},
      {"WGSGEO", "WGSGeo"},
      {"utm32", "UTM32"},
      {"Utm5", "UTM5"},
      {"utm32u", "UTM32u"},  // the zone's letter stays, as ReadSystemName reads past it
      {"utm61", "UTM61"},    // still no zone: refused as before
      {"Auto", "auto"},
      {"AUTO", "auto"},
      {"epsg:27700", "EPSG:27700"},
      {"Epsg:31467", "EPSG:31467"},
      {"ePSG:abc", "EPSG:abc"},
      // Not a name: as typed.
      {"gk ", "gk "},
      {"wgs84", "wgs84"},
      {"automatic", "automatic"},
      {"epsg27700", "epsg27700"},
      {"", ""},
      {"\xC3\xA4uto", "\xC3\xA4uto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    EXPECT_EQ(CanonicalSystemName(c.Typed), c.Canonical);
  }
}

TEST(ReadEpsgNumber, DigitsAsEpsgWritesThem) {
  const struct {
    std::string_view Name;
    std::optional<std::int32_t> Code;
  } cases[] = {
      {"EPSG:27700", 27700},
      {"EPSG:4326", 4326},
      {"EPSG:1", 1},
      {"EPSG:999999999", 999999999},  // nine digits, the most there are
      {"EPSG:1000000000", std::nullopt},
      {"EPSG:027700", std::nullopt},
      {"EPSG:0", std::nullopt},
      {"EPSG:", std::nullopt},
      {"EPSG:+27700", std::nullopt},
      {"EPSG:-27700", std::nullopt},
      {"EPSG:27700 ", std::nullopt},
      {"EPSG: 27700", std::nullopt},
      {"EPSG:2770O", std::nullopt},
      {"epsg:27700", std::nullopt},  // letter case is the command line's to mend
      {"27700", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ReadEpsgNumber(c.Name), c.Code);
  }
}

}  // namespace
}  // namespace vectrail
