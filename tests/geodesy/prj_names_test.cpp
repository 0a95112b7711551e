// The .prj and GEODATA names of the program's own systems, read without
// PROJ. The names are PROJ's database's (proj.db: projected_crs,
// geodetic_crs, alias_name with source ESRI) and those GDAL writes into a
// shapefile's .prj (scripts/fixtures/make_prj_fixtures.sh).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "geodesy/crs_names.h"
#include "geodesy/prj_system.h"

namespace vectrail {
namespace {

// Runs tables of coordinate system names and WKT definitions through two lookups:
// OwnSystemOfCrsName for a bare name, IdentifyPrjSystemByName for a whole definition. The first
// must give a system label or nothing; the second must give a label or the exact sentence that
// tells why there is none. Both tables mix accepted and refused rows, so a lookup that turns too
// lenient fails just as one that turns too strict.
TEST(CrsNames, OwnSystemsByTheirNames) {
  const struct {
    const char* Name;
    const char* System;  // "" for none
  } cases[] = {
      {"ETRS_1989_UTM_Zone_32N", "UTM32"},
      {"ETRS89 / UTM zone 33N", "UTM33"},
      {"WGS 84 / UTM zone 60N", "UTM60"},
      {"UTM84-1N", "UTM1"},
      {"etrs_1989_utm_zone_32n", "UTM32"},  // any letter case
      {"DHDN_3_Degree_Gauss_Zone_3", "GK"},
      {"DHDN / 3-degree Gauss-Kruger zone 5", "GK"},
      {"CH1903_LV03", "CH1903"},
      {"GCS_WGS_1984", "WGSGeo"},
      {"GCS_Deutsches_Hauptdreiecksnetz", "BesselGeo"},
      // Not the program's own, or no zone of it.
      {"ETRS_1989_UTM_Zone_61N", ""},
      {"ETRS_1989_UTM_Zone_0N", ""},
      {"ETRS_1989_UTM_Zone_32S", ""},
      {"ETRS_1989_UTM_Zone_N", ""},
      {"ETRS_1989_UTM_Zone_3x2N", ""},
      {"DHDN_3_Degree_Gauss_Zone_6", ""},
      {"CH1903+_LV95", ""},
      {"OSGB 1936 / British National Grid", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<std::string> system = OwnSystemOfCrsName(c.Name);
    // No result is folded into "", so one comparison covers both kinds of row. EXPECT rather than
    // ASSERT lets the rows after a mismatch still run.
    EXPECT_EQ(system.value_or(""), c.System);
  }
}

// Binary mode keeps the file's bytes, line ends included. A file that cannot be opened gives an
// empty string and no error here; its row then fails, since each fixture row expects a label or a
// message quoting a name from the file.
std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(VECTRAIL_TEST_DATA_DIR) + "/prj/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// In each row just one of Label and Why is non-empty. In "own code", 4150 sits inside GEOGCS and
// 2056 directly inside PROJCS, so the label is EPSG:2056.
TEST(PrjSystemByName, GdalsPrjFilesAndWkt) {
  const struct {
    const char* Name;
    // Owned by the row, because ReadFixture returns a temporary that a const char* would outlive.
    std::string Wkt;
    const char* Label;  // "" for none
    const char* Why;
  } cases[] = {
      {"UTM 32", ReadFixture("EPSG_25832.prj"), "UTM32", ""},
      {"UTM 33", ReadFixture("EPSG_25833.prj"), "UTM33", ""},
      {"WGS84", ReadFixture("EPSG_4326.prj"), "WGSGeo", ""},
      {"GK", ReadFixture("EPSG_31467.prj"), "GK", ""},
      {"British grid", ReadFixture("EPSG_27700.prj"), "",
       "it names the coordinate system \"British_National_Grid\", which vectrail knows only "
       "through PROJ"},
      // The definition's own code wins; one of an inner element is not its own.
      {"own code",
       R"(PROJCS["CH1903+ / LV95",GEOGCS["CH1903+",AUTHORITY["EPSG","4150"]],)"
       R"(AUTHORITY["EPSG","2056"]])",
       "EPSG:2056", ""},
      {"WKT2 id", R"(PROJCRS["x",BASEGEOGCRS["y",ID["EPSG",4258]],ID["EPSG",3035]])",
       "EPSG:3035", ""},
      {"inner code only", R"(PROJCS["Somewhere",GEOGCS["y",AUTHORITY["EPSG","4150"]]])", "",
       "it names the coordinate system \"Somewhere\", which vectrail knows only through PROJ"},
      {"no WKT", "hello", "", "it holds no coordinate system definition (WKT)"},
      {"no system", R"(DATUM["D_WGS_1984"])", "",
       "it holds no coordinate system definition (WKT)"},
      {"cut short", R"(PROJCS[")", "", "it holds no coordinate system definition (WKT)"},
      {"vertical", ReadFixture("EPSG_5783.prj"), "",
       "it holds the vertical coordinate system \"DHHN92\", of heights alone, not a projected "
       "or geographic system that places the drawing's points: put the .prj of the map "
       "system there"},
      {"compound", ReadFixture("EPSG_5555.prj"), "",
       "it holds the compound coordinate system \"ETRS89 / UTM zone 32N + DHHN92 height\", a "
       "map system and heights in one, not a projected or geographic system alone: keep only "
       "its map system (its PROJCS or GEOGCS) in it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPrjSystem system = IdentifyPrjSystemByName(c.Wkt);
    EXPECT_EQ(system.Label, c.Label);
    // Compared word for word: a change to the library's wording needs the same change in the
    // table.
    EXPECT_EQ(system.Why, c.Why);
  }
}

}  // namespace
}  // namespace vectrail
