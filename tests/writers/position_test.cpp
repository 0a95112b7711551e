// What the writers make of a transformed vertex: a position written with its
// longitude within [-180, 180], or, where there is none, TVertexWithoutPosition
// naming the vertex, before anything of it is written.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/vertex_without_position.h"
#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

struct TPositionCase {
  const char* Label;
  TCoordinate Wgs;  // longitude, latitude: the vertex and the transformation's result
  std::optional<std::string> Osm;  // lat and lon attributes; none: no position
  const char* Gpx;                 // the same, right-aligned in twelve places
};

// Where the written text comes from: the degrees given, less a multiple of
// 360 for the longitude, printed with nine decimals by hand.
const TPositionCase kCases[] = {
    {"inside", {9.75L, 52.5L}, R"(lat="52.500000000" lon="9.750000000")",
     R"(lat="52.500000000" lon=" 9.750000000")"},
    {"poles and date line", {-180.0L, -90.0L}, R"(lat="-90.000000000" lon="-180.000000000")",
     R"(lat="-90.000000000" lon="-180.000000000")"},
    {"date line east", {180.0L, 90.0L}, R"(lat="90.000000000" lon="180.000000000")",
     R"(lat="90.000000000" lon="180.000000000")"},
    {"east of the date line", {190.5L, 10.0L}, R"(lat="10.000000000" lon="-169.500000000")",
     R"(lat="10.000000000" lon="-169.500000000")"},
    {"a turn and more west", {-370.25L, 10.0L}, R"(lat="10.000000000" lon="-10.250000000")",
     R"(lat="10.000000000" lon="-10.250000000")"},
    {"beyond the north pole", {9.0L, 90.5L}, std::nullopt, ""},
    {"beyond the south pole", {9.0L, -95.0L}, std::nullopt, ""},
    {"longitude NaN", {kNaN, 50.0L}, std::nullopt, ""},
    {"latitude NaN", {9.0L, kNaN}, std::nullopt, ""},
    {"longitude infinite", {kInfinity, 50.0L}, std::nullopt, ""},
    {"latitude infinite", {9.0L, -kInfinity}, std::nullopt, ""},
};

// The second vertex of the second entity carries the case; the vertices are
// the positions (writer_fixtures.h).
TPolylines Drawing(const TPositionCase& c) {
  const TVertex inside{9.0, 50.0, 0};
  return {{kKindLine, false, "A", {inside, inside}},
          {kKindPolyline, false, "B",
           {inside, {static_cast<double>(c.Wgs.X), static_cast<double>(c.Wgs.Y), 0}}}};
}

TEST(WrittenPosition, OsmNodeOrNoPosition) {
  for (const TPositionCase& c : kCases) {
    SCOPED_TRACE(c.Label);
    TTextWriter output;
    std::int32_t p = 0, lw = 0, l = 0;
    try {
      WriteOsm(output, Drawing(c), p, lw, l, false, testing::PositionsAsVertices());
      ASSERT_TRUE(c.Osm.has_value()) << output.Bytes();
      EXPECT_NE(output.Bytes().find(R"(<node id="-5" visible="true" )" + *c.Osm + "/>"),
                std::string::npos)
          << output.Bytes();
    } catch (const TVertexWithoutPosition& vertex) {
      EXPECT_FALSE(c.Osm.has_value());
      EXPECT_EQ(vertex.EntityIndex(), 1u);
      EXPECT_EQ(vertex.VertexIndex(), 1u);
      EXPECT_EQ(output.Bytes().find("id=\"-5\""), std::string::npos);
    }
  }
}

TEST(WrittenPosition, GpxPointOrNoPosition) {
  for (const TPositionCase& c : kCases) {
    SCOPED_TRACE(c.Label);
    TTextWriter output;
    std::int32_t p = 0, lw = 0, l = 0;
    try {
      WriteGpx(output, Drawing(c), p, lw, l, "plan.dxf", testing::PositionsAsVertices());
      ASSERT_TRUE(c.Osm.has_value()) << output.Bytes();
      EXPECT_NE(output.Bytes().find(std::string("</trkpt>\r\n  <trkpt ") + c.Gpx +
                                    "></trkpt>\r\n</trkseg>\r\n</trk>\r\n<extensions>"),
                std::string::npos)
          << output.Bytes();
    } catch (const TVertexWithoutPosition& vertex) {
      EXPECT_FALSE(c.Osm.has_value());
      EXPECT_EQ(vertex.EntityIndex(), 1u);
      EXPECT_EQ(vertex.VertexIndex(), 1u);
      EXPECT_EQ(output.Bytes().find("<name>1 B</name>\r\n<trkseg>\r\n  <trkpt"
                                    R"( lat="50.000000000" lon=" 9.000000000"></trkpt>)"
                                    "\r\n  <trkpt"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vectrail
