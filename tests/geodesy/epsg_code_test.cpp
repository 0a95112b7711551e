// Each EPSG code of the program's own systems against PROJ's own definition
// of it: a point of the code's system, carried to WGS84 by PROJ (EPSG:N to
// EPSG:4326, in the operation PROJ finds best) and by the system the code
// stands for here. Different datum shifts or the Swiss approximation leave a
// few metres between them; a code mapped to a wrong system or zone would
// leave tens of kilometres.
#include "geodesy/system_table.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <memory>
#include <optional>
#include <string>

#include "geodesy/ground_distance.h"
#include "geodesy/system_name.h"
#include "geodesy/transform_by_name.h"

namespace vectrail {
namespace {

using testing::GroundDistance;

// PROJ's position of `point` (east or longitude first) of EPSG:`code`, in
// longitude and latitude on WGS84; nothing when PROJ has none.
std::optional<TCoordinate> ProjToWgs84(std::string_view code, const TCoordinate& point) {
  std::unique_ptr<PJ_CONTEXT, PJ_CONTEXT* (*)(PJ_CONTEXT*)> context(proj_context_create(),
                                                                    proj_context_destroy);
  const std::string source = "EPSG:" + std::string(code);
  std::unique_ptr<PJ, PJ* (*)(PJ*)> raw(
      proj_create_crs_to_crs(context.get(), source.c_str(), "EPSG:4326", nullptr),
      proj_destroy);
  if (!raw) return std::nullopt;
  std::unique_ptr<PJ, PJ* (*)(PJ*)> operation(
      proj_normalize_for_visualization(context.get(), raw.get()), proj_destroy);
  if (!operation) return std::nullopt;
  const PJ_COORD out =
      proj_trans(operation.get(), PJ_FWD,
                 proj_coord(static_cast<double>(point.X), static_cast<double>(point.Y), 0, 0));
  if (out.xy.x == HUGE_VAL) return std::nullopt;
  return TCoordinate{out.xy.x, out.xy.y};
}

TEST(EpsgCode, EveryCodeAgreesWithProj) {
  struct TCodeCase {
    std::string_view Code;
    TCoordinate Point;      // as the drawing gives it
    TCoordinate ProjPoint;  // as EPSG defines it, when the drawing's differs
  };
  const TCodeCase cases[] = {
      {"31466", {2550000.0L, 5600000.0L}, {}},
      {"31467", {3500000.0L, 5500000.0L}, {}},
      {"31468", {4400000.0L, 5900000.0L}, {}},
      {"31469", {5400000.0L, 5800000.0L}, {}},
      {"4314", {9.0L, 50.0L}, {}},
      {"25832", {450000.0L, 5500000.0L}, {}},
      {"25832", {32450000.0L, 5500000.0L}, {450000.0L, 5500000.0L}},  // zone in front
      {"25833", {400000.0L, 5800000.0L}, {}},
      {"32632", {2450000.0L, 5500000.0L}, {450000.0L, 5500000.0L}},  // zone's last digit
      {"32633", {500000.0L, 5900000.0L}, {}},
      // The first and last zone of each run: the Canaries, the Caucasus,
      // Chukotka, Kamchatka's east.
      {"25828", {450000.0L, 3100000.0L}, {}},
      {"25838", {500000.0L, 4500000.0L}, {}},
      {"32601", {500000.0L, 7300000.0L}, {}},
      {"32660", {500000.0L, 5900000.0L}, {}},
      {"4326", {8.5L, 50.25L}, {}},
      {"21781", {600000.0L, 200000.0L}, {}},
      {"21781", {700000.0L, 100000.0L}, {}},
  };
  for (const TCodeCase& c : cases) {
    SCOPED_TRACE(c.Code);
    const std::string name = std::string(kEpsgPrefix) + std::string(c.Code);
    const std::optional<TCoordinate> ours = TransformToWGSGeo(c.Point, name);
    ASSERT_TRUE(ours);
    const bool drawingAsEpsg = c.ProjPoint.X == 0.0L;
    const std::optional<TCoordinate> proj =
        ProjToWgs84(c.Code, drawingAsEpsg ? c.Point : c.ProjPoint);
    ASSERT_TRUE(proj) << "PROJ (Debian packages libproj-dev, proj-data) has no position";
    EXPECT_LE(GroundDistance(*proj, *ours), 5.0L);
  }
}

TEST(EpsgCode, OtherCodesAndNamesAreNone) {
  // Codes of other systems (PROJ's to place), of no system, and not codes.
  for (const std::string_view name :
       {"EPSG:31465", "EPSG:3857", "EPSG:25827", "EPSG:25839", "EPSG:32600", "EPSG:32661",
        "EPSG:32701", "EPSG:3263", "EPSG:326032", "EPSG:258", "EPSG:", "EPSG:031467",
        "EPSG:31467 ", "epsg:31467", "EPSG31467", "31467"}) {
    EXPECT_FALSE(SystemOfEpsgCode(name)) << name;
    EXPECT_FALSE(ParseSystemName(name)) << name;
  }
}

}  // namespace
}  // namespace vectrail
