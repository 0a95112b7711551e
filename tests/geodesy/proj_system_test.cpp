// The systems that PROJ places, by their EPSG code, against PROJ's cs2cs
// run over the same points: each system's area, unit and kind as EPSG gives
// them (projinfo), the codes that cannot be placed, and the EPSG code of a
// .prj file as GDAL writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "geodesy/ground_distance.h"
#include "geodesy/proj_crs.h"
#include "geodesy/system_choice.h"
#include "geodesy/transformation.h"
#include "support/cs2cs.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::GroundDistance;

// Runs `cs2cs -f %.12f EPSG:code EPSG:4326 points.txt`: cs2cs reads and
// writes each system's axes in the authority's order, so the points are fed
// northing (latitude) first where EPSG puts it first, and EPSG:4326 comes
// back latitude first. Longitude and latitude in degrees; nothing for a point
// that cs2cs gives no position ("*").
// cs2cs reads angles in degrees whatever a geographic system's unit: the
// points are multiplied by `degreesPerUnit` for it.
std::vector<std::optional<TCoordinate>> Cs2csToWgs84(std::int32_t code, bool northingFirst,
                                                     const std::vector<TCoordinate>& points,
                                                     double degreesPerUnit) {
  std::ostringstream input;
  input.precision(6);
  input << std::fixed;
  for (const TCoordinate& point : points) {
    const double x = static_cast<double>(point.X) * degreesPerUnit;
    const double y = static_cast<double>(point.Y) * degreesPerUnit;
    input << (northingFirst ? y : x) << ' ' << (northingFirst ? x : y) << '\n';
  }
  std::vector<std::optional<TCoordinate>> results;
  for (const auto& result : testing::RunCs2csOver(
           "-f %.12f EPSG:" + std::to_string(code) + " EPSG:4326", input.str())) {
    if (result)
      results.push_back(TCoordinate{result->second, result->first});  // latitude first
    else
      results.push_back(std::nullopt);
  }
  return results;
}

TCoordinateSystem Named(const std::string& name) {
  const TSystemChoiceRead read = ReadSystemChoice(name, TDatumShift::Helmert);
  if (!read.Choice) throw std::runtime_error(read.Error);
  return *read.Choice->Named;
}

struct TPlacedCase {
  std::int32_t Code;
  bool NorthingFirst;                  // EPSG's order of the axes
  std::vector<TCoordinate> Points;     // as a drawing holds them: east first
  std::optional<TCoordinate> Outside;  // far outside the system's area of use
  double DegreesPerUnit = 1.0;         // of a geographic system, for cs2cs
};

// Places of each country, in the system's units (metres; US feet for 2263;
// degrees for 4258, grads from Paris for 4807).
const TPlacedCase kPlacedCases[] = {
    {27700, false, {{530000, 180000}, {326000, 673000}, {140000, 30000}}, {{2000000, 180000}}},
    {2056, false, {{2600000, 1200000}, {2683000, 1248000}, {2500000, 1118000}}, {}},
    {28992, false, {{155000, 463000}, {121000, 487000}, {233000, 582000}}, {}},
    {3346, true, {{582000, 6061000}, {320000, 6180000}}, {}},
    {2180, true, {{637000, 486000}, {566000, 244000}}, {{637000, 1486000}}},
    {31256, true, {{2000, 340000}, {-68000, 212000}}, {}},
    // Its eastings end at ±π·6378137 = ±20,037,508.34 m; beyond, cs2cs wraps
    // the longitude round the earth (3e7 to 90.505° W) where none is.
    {3857,
     false,
     {{1000000, 6000000}, {-8238000, 4970000}, {20037000, 1000000}},
     {{30000000, 1000000}}},
    {2263, false, {{988000, 195000}, {1050000, 250000}}, {}},
    {4258, true, {{9.5, 50.1}, {-3.7, 40.4}}, {{100.0, 50.0}}},
    // In grads, 0.9° each; GDAL's gdaltransform -s_srs EPSG:4807 -t_srs
    // EPSG:4326, given the grads, agrees: 2.78652740 48.59993502 for the first.
    {4807, true, {{0.5, 54.0}, {-2.0, 48.5}}, {}, 0.9},
};

TEST(ProjSystem, PlacesWithinOneMillimetreOfCs2cs) {
  for (const TPlacedCase& c : kPlacedCases) {
    SCOPED_TRACE(c.Code);
    const TTransformation transformation(Named("EPSG:" + std::to_string(c.Code)));
    const std::vector<std::optional<TCoordinate>> oracle =
        Cs2csToWgs84(c.Code, c.NorthingFirst, c.Points, c.DegreesPerUnit);
    ASSERT_EQ(oracle.size(), c.Points.size())
        << "PROJ's cs2cs (Debian package proj-bin) did not answer";
    for (std::size_t i = 0; i < c.Points.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(oracle[i]) << "cs2cs gives the point no position";
      const TCoordinate ours = transformation.Transform(c.Points[i]);
      ASSERT_FALSE(std::isnan(ours.X) || std::isnan(ours.Y));
      EXPECT_LE(GroundDistance(*oracle[i], ours), 0.001L);
      // The block path gives the same.
      TCoordinate block;
      transformation.TransformForDecimals(&c.Points[i], &block, 1, 9);
      EXPECT_EQ(block.X, ours.X);
      EXPECT_EQ(block.Y, ours.Y);
    }
    if (c.Outside) {
      const TCoordinate none = transformation.Transform(*c.Outside);
      EXPECT_TRUE(std::isnan(none.X) && std::isnan(none.Y));
      EXPECT_EQ(transformation.WhyNoPosition(*c.Outside), TNoPositionReason::OutsideArea);
    }
  }
}

// Each copy has a PROJ context of its own: copies work after the original is
// gone, and on threads of their own at the same time, giving its results.
TEST(ProjSystem, CopiesWorkApartAndInParallel) {
  std::optional<TTransformation> original(Named("EPSG:27700"));
  const std::vector<TCoordinate>& points = kPlacedCases[0].Points;
  std::vector<TCoordinate> expected;
  for (const TCoordinate& point : points) {
    expected.push_back(original->Transform(point));
    ASSERT_FALSE(std::isnan(expected.back().X));
  }
  std::vector<TTransformation> copies(2, *original);
  original.reset();

  std::vector<std::vector<TCoordinate>> results(copies.size());
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < copies.size(); ++t) {
    threads.emplace_back([&copies, &results, &points, t] {
      for (int pass = 0; pass < 500; ++pass)
        for (const TCoordinate& point : points)
          results[t].push_back(copies[t].Transform(point));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<TCoordinate>& result : results) {
    ASSERT_EQ(result.size(), 500 * points.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
      EXPECT_EQ(result[i].X, expected[i % points.size()].X);
      EXPECT_EQ(result[i].Y, expected[i % points.size()].Y);
    }
  }
}

// The area of use, the kind and the unit as projinfo -o WKT2_2019 shows them
// (BBOX[south, west, north, east], ANGLEUNIT, LENGTHUNIT).
TEST(ProjSystem, ReadsAreaKindAndUnit) {
  const struct {
    std::string Name;
    std::string Area;
    bool Angular;
    double UnitSize;
  } cases[] = {
      {"EPSG:27700", "9° W to 2.01° E, 49.75° N to 61.01° N", false, 1.0},
      // Across the antimeridian: BBOX[-60,155,-25,-169.99].
      {"EPSG:3994", "155° E to 169.99° W, 60° S to 25° S", false, 1.0},
      {"EPSG:3857", "180° W to 180° E, 85.06° S to 85.06° N", false, 1.0},
      {"EPSG:2263", "74.26° W to 71.8° W, 40.47° N to 41.3° N", false, 0.304800609601219},
      {"EPSG:4258", "16.1° W to 40.18° E, 32.88° N to 84.73° N", true, 0.0174532925199433},
      {"EPSG:4807", "4.87° W to 9.63° E, 41.31° N to 51.14° N", true, 0.0157079632679489},
      // The label as typed, canonical, with its code.
      {"EPSG:31256", "14.83° E to 17.17° E, 46.56° N to 49.02° N", false, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSystemChoiceRead read = ReadSystemChoice(c.Name, TDatumShift::Helmert);
    ASSERT_TRUE(read.Choice) << read.Error;
    EXPECT_EQ(read.Choice->Label, c.Name);
    const TCoordinateSystem& system = *read.Choice->Named;
    EXPECT_EQ(system.FirstStep, TFirstStep::Proj);
    EXPECT_EQ("EPSG:" + std::to_string(system.EpsgCode), c.Name);
    EXPECT_EQ(system.DatumShift, TDatumShift::None);
    EXPECT_EQ(AreaText(system.Area), c.Area);
    EXPECT_EQ(system.Angular, c.Angular);
    EXPECT_NEAR(system.UnitSize, c.UnitSize, 1e-15);
  }
  // Either side of the antimeridian inside, beyond its edges outside.
  const TSystemArea across = Named("EPSG:3994").Area;
  EXPECT_TRUE(across.Contains(179.0, -40.0));
  EXPECT_TRUE(across.Contains(-175.0, -40.0));
  EXPECT_FALSE(across.Contains(150.0, -40.0));
  EXPECT_FALSE(across.Contains(-165.0, -40.0));
  EXPECT_FALSE(across.Contains(179.0, -20.0));
}

TEST(ProjSystem, RefusesCodesItCannotPlace) {
  const struct {
    std::string Name;
    TDatumShift Asked;
    std::string Error;
  } cases[] = {
      {"EPSG:999999", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:999999\": PROJ does not know it"},
      // ETRS89 has UTM codes for zones 28 to 38 only.
      {"EPSG:25827", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:25827\": PROJ does not know it"},
      {"EPSG:5703", TDatumShift::Helmert,
       "EPSG:5703 (NAVD88 height) is neither a projected nor a geographic 2D coordinate "
       "system"},
      {"EPSG:4978", TDatumShift::Helmert,
       "EPSG:4978 (WGS 84) is neither a projected nor a geographic 2D coordinate system"},
      {"EPSG:4979", TDatumShift::Helmert,
       "EPSG:4979 (WGS 84) is neither a projected nor a geographic 2D coordinate system"},
      {"EPSG:7405", TDatumShift::Helmert,
       "EPSG:7405 (OSGB36 / British National Grid + ODN height) is neither a projected nor a "
       "geographic 2D coordinate system"},
      // A code of an ellipsoid, of no system.
      {"EPSG:7030", TDatumShift::Helmert,
       "unknown EPSG code \"EPSG:7030\": PROJ does not know it"},
      {"EPSG:27700", TDatumShift::Beta2007,
       "the datum shift BETA2007 applies to GK and BesselGeo only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSystemChoiceRead read = ReadSystemChoice(c.Name, c.Asked);
    EXPECT_FALSE(read.Choice);
    EXPECT_EQ(read.Error, c.Error);
  }
}

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(VECTRAIL_TEST_DATA_DIR) + "/prj/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// GDAL's shapefile .prj (scripts/fixtures/make_prj_fixtures.sh) is ESRI's
// WKT without codes; the names are EPSG's (projinfo EPSG:N).
TEST(IdentifyCrs, PrjFilesWrittenByGdal) {
  const struct {
    std::string File;
    std::int32_t Code;
    bool Geographic;
    std::string Name;
  } cases[] = {
      {"EPSG_25832.prj", 25832, false, "ETRS89 / UTM zone 32N"},
      {"EPSG_25833.prj", 25833, false, "ETRS89 / UTM zone 33N"},
      {"EPSG_4326.prj", 4326, true, "WGS 84"},
      {"EPSG_31467.prj", 31467, false, "DHDN / 3-degree Gauss-Kruger zone 3"},
      {"EPSG_27700.prj", 27700, false, "OSGB36 / British National Grid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const std::string text = ReadFixture(c.File);
    ASSERT_FALSE(text.empty()) << "fixture missing";
    const std::optional<TIdentifiedCrs> crs = IdentifyCrs(text);
    ASSERT_TRUE(crs);
    EXPECT_EQ(crs->EpsgCode, c.Code);
    EXPECT_EQ(crs->Geographic, c.Geographic);
    EXPECT_EQ(crs->Name, c.Name);
  }
}

TEST(IdentifyCrs, OwnCodeOrNone) {
  // WKT2 with its own ID (projinfo EPSG:2056 -o WKT2_2019, shortened).
  const std::string lv95 =
      "PROJCRS[\"CH1903+ / LV95\",BASEGEOGCRS[\"CH1903+\",DATUM[\"CH1903+\","
      "ELLIPSOID[\"Bessel 1841\",6377397.155,299.1528128]]],"
      "CONVERSION[\"Swiss Oblique Mercator 1995\",METHOD[\"Hotine Oblique Mercator (variant "
      "B)\",ID[\"EPSG\",9815]],"
      "PARAMETER[\"Latitude of projection centre\",46.9524055555556,ANGLEUNIT[\"degree\","
      "0.0174532925199433]],"
      "PARAMETER[\"Longitude of projection centre\",7.43958333333333,ANGLEUNIT[\"degree\","
      "0.0174532925199433]],"
      "PARAMETER[\"Azimuth of initial line\",90,ANGLEUNIT[\"degree\",0.0174532925199433]],"
      "PARAMETER[\"Angle from Rectified to Skew Grid\",90,ANGLEUNIT[\"degree\","
      "0.0174532925199433]],"
      "PARAMETER[\"Scale factor on initial line\",1,SCALEUNIT[\"unity\",1]],"
      "PARAMETER[\"Easting at projection centre\",2600000,LENGTHUNIT[\"metre\",1]],"
      "PARAMETER[\"Northing at projection centre\",1200000,LENGTHUNIT[\"metre\",1]]],"
      "CS[Cartesian,2],AXIS[\"(E)\",east,ORDER[1],LENGTHUNIT[\"metre\",1]],"
      "AXIS[\"(N)\",north,ORDER[2],LENGTHUNIT[\"metre\",1]],ID[\"EPSG\",2056]]";
  const std::optional<TIdentifiedCrs> own = IdentifyCrs(lv95);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->EpsgCode, 2056);
  EXPECT_FALSE(own->Geographic);
  EXPECT_EQ(own->Name, "CH1903+ / LV95");

  // UTM zone 32's .prj with its central meridian moved to 9.5°: a system of
  // its own that EPSG has no code for.
  std::string moved = ReadFixture("EPSG_25832.prj");
  const std::size_t meridian = moved.find("\"Central_Meridian\",9.0");
  ASSERT_NE(meridian, std::string::npos);
  moved.replace(meridian, 22, "\"Central_Meridian\",9.5");
  for (const std::string& none :
       {moved, std::string("no definition at all"), std::string(),
        std::string("SPHEROID[\"GRS_1980\",6378137.0,298.257222101]")}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(IdentifyCrs(none));
  }
}

}  // namespace
}  // namespace vectrail
