// The user's choice of system as the command line and the window read it,
// and the rows it is read from.
#include "geodesy/system_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "geodesy/proj_crs.h"
#include "geodesy/proj_crs_transform.h"
#include "geodesy/system_name.h"
#include "geodesy/system_table.h"

namespace vectrail {
namespace {

TEST(SystemChoice, ReadsAutoNamesAndTheirDatumShift) {
  const struct {
    std::string Name;
    TDatumShift Asked;
    bool Auto;
    TCoordinateSystem Named;  // when not auto
  } cases[] = {
      {"auto", TDatumShift::Helmert, true, {}},
      {"auto", TDatumShift::Beta2007, true, {}},  // applies if auto finds GK or BesselGeo
      {"GK",
       TDatumShift::Beta2007,
       false,
       {.FirstStep = TFirstStep::GaussKruegerGrid,
        .Ellipsoid = BesselEllipsoid,
        .DatumShift = TDatumShift::Beta2007,
        .Area = kDhdnArea}},
      {"EPSG:32633", TDatumShift::Helmert, false, UtmSystem(33)},  // on WGS84: no shift
      // Every zone's code is UTM's own: WGS 84's 1 to 60, ETRS89's 28 to 38.
      {"EPSG:32601", TDatumShift::Helmert, false, UtmSystem(1)},
      {"EPSG:32660", TDatumShift::Helmert, false, UtmSystem(60)},
      {"EPSG:25828", TDatumShift::Helmert, false, UtmSystem(28)},
      {"EPSG:25838", TDatumShift::Helmert, false, UtmSystem(38)},
      {"UTM5", TDatumShift::Helmert, false, UtmSystem(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSystemChoiceRead read = ReadSystemChoice(c.Name, c.Asked);
    ASSERT_TRUE(read.Choice) << read.Error;
    EXPECT_EQ(read.Choice->Label, c.Name);
    EXPECT_EQ(read.Choice->DatumShift, c.Asked);
    EXPECT_EQ(read.Choice->IsAuto(), c.Auto);
    EXPECT_TRUE(c.Auto || *read.Choice->Named == c.Named);
  }
}

TEST(SystemChoice, RefusesUnknownNamesAndShiftsThatDoNotApply) {
  const struct {
    std::string Name;
    TDatumShift Asked;
    std::string Error;
  } cases[] = {
      {"gk", TDatumShift::Helmert, "unknown coordinate system \"gk\""},
      {"UTM61", TDatumShift::Helmert, "unknown coordinate system \"UTM61\""},
      {"AUTO\x1b", TDatumShift::Helmert, "unknown coordinate system \"AUTO\\x1B\""},
      // Not even a code to ask PROJ about.
      {"EPSG:", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:\" (EPSG: and the code's number, as in EPSG:27700)"},
      {"EPSG:abc", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:abc\" (EPSG: and the code's number, as in EPSG:27700)"},
      {"EPSG:027700", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:027700\" (EPSG: and the code's number, as in EPSG:27700)"},
      {"EPSG:27700 ", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:27700 \" (EPSG: and the code's number, as in EPSG:27700)"},
      {"EPSG:-3857", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:-3857\" (EPSG: and the code's number, as in EPSG:27700)"},
      {"EPSG:2147483648", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:2147483648\" (EPSG: and the code's number, as in "
       "EPSG:27700)"},
      {"CH1903", TDatumShift::Beta2007,
       "the datum shift BETA2007 applies to GK and BesselGeo only"},
      {"EPSG:4326", TDatumShift::Beta2007,
       "the datum shift BETA2007 applies to GK and BesselGeo only"},
      {"GK", TDatumShift::None, "the datum shift none applies to GK and BesselGeo only"},
      {"auto", TDatumShift::None, "the datum shift none applies to GK and BesselGeo only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSystemChoiceRead read = ReadSystemChoice(c.Name, c.Asked);
    EXPECT_FALSE(read.Choice);
    EXPECT_EQ(read.Error, c.Error);
  }
}

// Without PROJ (no library, as on Windows without its DLL) a code outside
// the table is still a system, of no known area: placing it fails at once,
// naming the code and the library missing. No definition is identified.
TEST(SystemChoice, CodesForProjWithoutProj) {
  const TProjSystemRead read = ReadProjSystem(27700, nullptr);
  ASSERT_TRUE(read.System) << read.Error;
  EXPECT_TRUE(*read.System ==
              (TCoordinateSystem{.FirstStep = TFirstStep::Proj, .EpsgCode = 27700}));
  try {
    TProjCrsTransform(27700, nullptr);
    FAIL() << "no TMissingProj";
  } catch (const TMissingProj& missing) {
    EXPECT_EQ(missing.EpsgCode(), 27700);
    EXPECT_FALSE(missing.MissingLibrary().empty());
  }
  EXPECT_FALSE(
      IdentifyCrs("GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
                  "6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
                  "0.0174532925199433]]",
                  nullptr));
}

// auto takes the system straight from the first vertex's numbers, with the
// datum shift where it applies; UTM without the zone decides nothing, and
// numbers that fit degrees decide nothing either: they fit local drawings
// as well.
TEST(SystemChoice, AutoFindsTheSystemOfTheNumberPattern) {
  const TSystemChoice helmert = *ReadSystemChoice("auto", TDatumShift::Helmert).Choice;
  const TSystemChoice grid = *ReadSystemChoice("auto", TDatumShift::Beta2007).Choice;
  const struct {
    TVertexPattern Pattern;
    std::string Name;  // empty: none
    std::string FoundWords;
  } cases[] = {
      {{TNumberPattern::GaussKrueger}, "GK", ""},
      {{TNumberPattern::UtmWithZone, 32}, "UTM32", "UTM zone 32"},
      {{TNumberPattern::UtmWithZone, 7}, "UTM7", "UTM zone 7"},
      {{TNumberPattern::SwissGrid}, "CH1903", "Swiss grid"},
      {{TNumberPattern::Degrees}, "", ""},
      {{TNumberPattern::UtmWithoutZone}, "", ""},
      {{TNumberPattern::None}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Pattern.Pattern));
    const std::optional<TListedSystem> listed = SystemOfPattern(c.Pattern);
    ASSERT_EQ(listed.has_value(), !c.Name.empty());
    if (!listed) {
      EXPECT_FALSE(helmert.Found(c.Pattern));
      continue;
    }
    EXPECT_EQ(listed->Name(), c.Name);
    EXPECT_EQ(listed->FoundWords(), c.FoundWords);
    EXPECT_TRUE(helmert.Found(c.Pattern) == ParseSystemName(c.Name));
  }
  TCoordinateSystem gkOnGrid = *ParseSystemName("GK");
  gkOnGrid.DatumShift = TDatumShift::Beta2007;
  EXPECT_TRUE(grid.Found({TNumberPattern::GaussKrueger}) == gkOnGrid);
  EXPECT_FALSE(grid.Found({TNumberPattern::UtmWithZone, 32}));  // WGS84 takes no grid
  // Before the drawing tells, the grid is probed on Gauss-Krüger.
  EXPECT_TRUE(grid.NamedOrDefault() == gkOnGrid);
}

}  // namespace
}  // namespace vectrail
