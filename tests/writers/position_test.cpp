// What the writers make of a transformed vertex: a position written with its
// longitude within [-180, 180], or, where there is none, TVertexWithoutPosition
// naming the vertex, before anything of it is written.
#include <gtest/gtest.h>

#include <limits>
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
  const char* Osm;  // lat and lon attributes; null: no position
  const char* Gpx;  // the same, right-aligned in twelve places
};

// Where the written text comes from: the degrees given, less a multiple of
// 360 for the longitude, printed with nine decimals by hand.
const TPositionCase kCases[] = {
    {"inside",
     {9.75L, 52.5L},
     R"(lat="52.500000000" lon="9.750000000")",
     R"(lat="52.500000000" lon=" 9.750000000")"},
    {"poles and date line",
     {-180.0L, -90.0L},
     R"(lat="-90.000000000" lon="-180.000000000")",
     R"(lat="-90.000000000" lon="-180.000000000")"},
    {"date line east",
     {180.0L, 90.0L},
     R"(lat="90.000000000" lon="180.000000000")",
     R"(lat="90.000000000" lon="180.000000000")"},
    {"east of the date line",
     {190.5L, 10.0L},
     R"(lat="10.000000000" lon="-169.500000000")",
     R"(lat="10.000000000" lon="-169.500000000")"},
    {"a turn and more west",
     {-370.25L, 10.0L},
     R"(lat="10.000000000" lon="-10.250000000")",
     R"(lat="10.000000000" lon="-10.250000000")"},
    {"beyond the north pole", {9.0L, 90.5L}, nullptr, nullptr},
    {"beyond the south pole", {9.0L, -95.0L}, nullptr, nullptr},
    {"longitude NaN", {kNaN, 50.0L}, nullptr, nullptr},
    {"latitude NaN", {9.0L, kNaN}, nullptr, nullptr},
    {"longitude infinite", {kInfinity, 50.0L}, nullptr, nullptr},
    {"latitude infinite", {9.0L, -kInfinity}, nullptr, nullptr},
};

// The second vertex of the second entity carries the case; the vertices are
// the positions (writer_fixtures.h).
TPolylines Drawing(const TPositionCase& c) {
  const TVertex inside{9.0, 50.0, 0};
  return {{TEntityKind::Line, false, "A", {inside, inside}},
          {TEntityKind::Polyline,
           false,
           "B",
           {inside, {static_cast<double>(c.Wgs.X), static_cast<double>(c.Wgs.Y), 0}}}};
}

struct TWriterCase {
  const char* Name;
  void (*Write)(TTextWriter& output, const TPolylines& drawing);
  const char* TPositionCase::*Attributes;  // the case's text for this writer
  // The vertex carrying the case as written, with its neighbours.
  std::string (*Written)(const char* attributes);
  // Found in the output once anything of that vertex is written.
  const char* Begun;
};

const TWriterCase kWriters[] = {
    {"OSM",
     [](TTextWriter& output, const TPolylines& drawing) {
       std::int32_t p = 0, lw = 0, l = 0;
       WriteOsm(output, drawing, p, lw, l, false, testing::PositionsAsVertices());
     },
     &TPositionCase::Osm,
     [](const char* attributes) {
       return std::string(R"(<node id="-5" visible="true" )") + attributes + "/>";
     },
     "id=\"-5\""},
    {"GPX",
     [](TTextWriter& output, const TPolylines& drawing) {
       std::int32_t p = 0, lw = 0, l = 0;
       WriteGpx(output, drawing, p, lw, l, "plan.dxf", testing::PositionsAsVertices());
     },
     &TPositionCase::Gpx,
     [](const char* attributes) {
       return std::string("</trkpt>\r\n  <trkpt ") + attributes +
              "></trkpt>\r\n</trkseg>\r\n</trk>\r\n<extensions>";
     },
     "<name>1 B</name>\r\n<trkseg>\r\n  <trkpt"
     R"( lat="50.000000000" lon=" 9.000000000"></trkpt>)"
     "\r\n  <trkpt"},
};

TEST(WrittenPosition, VertexOrNoPosition) {
  for (const TWriterCase& writer : kWriters) {
    for (const TPositionCase& c : kCases) {
      SCOPED_TRACE(::testing::Message() << writer.Name << ": " << c.Label);
      const char* const attributes = c.*writer.Attributes;
      TTextWriter output;
      try {
        writer.Write(output, Drawing(c));
        ASSERT_NE(attributes, nullptr) << output.Bytes();
        EXPECT_NE(output.Bytes().find(writer.Written(attributes)), std::string::npos)
            << output.Bytes();
      } catch (const TVertexWithoutPosition& vertex) {
        EXPECT_EQ(attributes, nullptr);
        EXPECT_EQ(vertex.EntityIndex(), 1u);
        EXPECT_EQ(vertex.VertexIndex(), 1u);
        EXPECT_EQ(output.Bytes().find(writer.Begun), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace vectrail
