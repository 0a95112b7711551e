#include "geodesy/system_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace vectrail {
namespace {

struct TNameCase {
  std::string_view Name;
  std::string_view Source;
  bool IsGeographic;
  bool IsUTM;
  std::int32_t Zone;
  bool IsSwiss;
};

TEST(ParseSystemName, RecognisedNames) {
  const TNameCase cases[] = {
      {"GK", "Bessel 1841", false, false, 0, false},
      {"BesselGeo", "Bessel 1841", true, false, 0, false},
      {"UTM32", "WGS84", false, true, 32, false},
      {"UTM32U", "WGS84", false, true, 32, false},
      {"UTM32N", "WGS84", false, true, 32, false},
      {"UTM327", "WGS84", false, true, 32, false},  // the zone has two characters
      {"UTM5", "WGS84", false, true, 5, false},
      {"UTM1", "WGS84", false, true, 1, false},
      {"UTM60", "WGS84", false, true, 60, false},
      {"UTM5x", "WGS84", false, true, 5, false},
      {"UTM 7", "WGS84", false, true, 7, false},
      {"UTM+4", "WGS84", false, true, 4, false},
      {"CH1903", "WGS84", false, false, 0, true},
      {"WGSGeo", "WGS84", true, false, 0, false},
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TSystemName> system = ParseSystemName(c.Name);
    ASSERT_TRUE(system.has_value());
    EXPECT_EQ(system->Source.Name, c.Source);
    EXPECT_EQ(system->Target.Name, "WGS84");
    EXPECT_EQ(system->IsGeographic, c.IsGeographic);
    EXPECT_EQ(system->IsUTM, c.IsUTM);
    EXPECT_EQ(system->Zone, c.Zone);
    EXPECT_EQ(system->IsSwiss, c.IsSwiss);
  }
}

TEST(ParseSystemName, ComparesWholeNamesCaseSensitively) {
  for (const std::string_view name :
       {"gk", "Gk", "GK ", " GK", "", "utm32", "besselgeo", "CH1903 ", "WGS84", "WGSGeo2"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseSystemName(name).has_value());
  }
}

// UTM zones run from 1 to 60; a name without one of them names no system.
TEST(ParseSystemName, UtmNameWithoutAZoneIsUnknown) {
  for (const std::string_view name : {"UTM", "UTM0", "UTM00", "UTM61", "UTM99", "UTMxy", "UTM-5",
                                      "UTM 0", "UTM+"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseSystemName(name).has_value());
  }
}

}  // namespace
}  // namespace vectrail
