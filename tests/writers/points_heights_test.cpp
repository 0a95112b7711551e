// POINT entities as waypoints or lone nodes, and heights as GPX elevations:
// whole files compared with text written by hand from the vertices (taken
// as positions by PositionsAsVertices).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "writers/gpx_writer.h"
#include "writers/osm_writer.h"
#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

using testing::PositionsAsVertices;
using testing::TCounts;

// One header serves every case, since neither points nor heights change anything in front of the
// first waypoint or track.
constexpr const char* kGpxHeader =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
    "<gpx version=\"1.1\" creator=\"vectrail Version 1.4 2009-10-06 by Brenkow\">\r\n"
    "<metadata>\r\n"
    "<name>plan.dxf</name>\r\n"
    "<desc>plan.dxf</desc>\r\n"
    "</metadata>\r\n";
constexpr const char* kGpxFooter = "<extensions>\r\n</extensions>\r\n</gpx>\r\n";
// OSM files are declared UTF-8 where the GPX ones are ISO-8859-1, so the two headers cannot be
// shared.
constexpr const char* kOsmHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<osm version=\"0.6\"  creator=\"vectrail Version 1.4 2009-10-06 by Brenkow\">\r\n";
constexpr const char* kOsmFooter = "</osm>\r\n";

// Points among lines: entity 1 and 3 are POINTs, with heights of either
// sign.
const TPolylines kMixed = {
    {TEntityKind::Line, false, "Road", {{9.75, 52.5, 10.5}, {10.125, 52.25, -0.25}}},
    {TEntityKind::Point, false, "Mark", {{9.5, 52.0, -3.5}}},
    {TEntityKind::Line, false, "Rail", {{8.0, 51.0, 0.0}, {8.5, 51.5, 0.0}}},
    {TEntityKind::Point, false, "A&B", {{-0.5, -33.0, 8848.86}}},
};

// Options are given as two flags: the first writes POINTs as waypoints, the second writes heights
// as ele. The path is fixed because kGpxHeader expects plan.dxf as its base name.
std::string Gpx(const TPolylines& drawing, TGpxOptions options, TCounts& counts) {
  TTextWriter output;
  WriteGpx(output, drawing, counts.Polylines, counts.LwPolylines, counts.Lines,
           "/survey/plan.dxf", PositionsAsVertices(), options);
  return std::string(output.Bytes());
}

// GPX 1.1 wants every wpt before the first trk, while a drawing mixes points and lines freely.
// With points on, the writer therefore has to hold the tracks back until the last waypoint is out.
// These cases pin the resulting order and where ele goes in each kind of element.
TEST(GpxPointsAndHeights, Files) {
  // Stands for a height that is no number. Its vertex must keep its place in the track and lose
  // only the ele, since an ele that is not a decimal number would break the format.
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* Name;
    // The number in a name is the entity's position in this list, and it survives the reordering:
    // the first case writes waypoints 1 and 3, then tracks 0 and 2. The second case passes the
    // same two POINTs alone, so they become 0 and 1.
    TPolylines Drawing;
    // With {true, false} the points move to the front and their heights are dropped; with {false,
    // true} everything is a track and each trkpt carries its ele inside.
    TGpxOptions Options;
    // In a waypoint ele must stand before name, the order the GPX 1.1 schema sets for its
    // children. Heights have three decimals and no padding, so 8848.86 is written 8848.860.
    std::string Body;  // between header and footer
    // A POINT adds to no count, whether it comes out as a waypoint or as a track, so the first
    // case counts only its two LINEs.
    TCounts Counts;
  } cases[] = {
      {"waypoints before every track, each set in the drawing's order",
       kMixed,
       {true, false},
       "<wpt lat=\"52.000000000\" lon=\" 9.500000000\">\r\n<name>1 Mark</name>\r\n</wpt>\r\n"
       "<wpt lat=\"-33.000000000\" lon=\"-0.500000000\">\r\n<name>3 A&amp;B</name>\r\n"
       "</wpt>\r\n"
       "<trk>\r\n<name>0 Road</name>\r\n<trkseg>\r\n"
       "  <trkpt lat=\"52.500000000\" lon=\" 9.750000000\"></trkpt>\r\n"
       "  <trkpt lat=\"52.250000000\" lon=\"10.125000000\"></trkpt>\r\n"
       "</trkseg>\r\n</trk>\r\n"
       "<trk>\r\n<name>2 Rail</name>\r\n<trkseg>\r\n"
       "  <trkpt lat=\"51.000000000\" lon=\" 8.000000000\"></trkpt>\r\n"
       "  <trkpt lat=\"51.500000000\" lon=\" 8.500000000\"></trkpt>\r\n"
       "</trkseg>\r\n</trk>\r\n",
       {0, 0, 2}},
      {"waypoints with heights: ele before name",
       {kMixed[1], kMixed[3]},
       {true, true},
       "<wpt lat=\"52.000000000\" lon=\" 9.500000000\">\r\n<ele>-3.500</ele>\r\n"
       "<name>0 Mark</name>\r\n</wpt>\r\n"
       "<wpt lat=\"-33.000000000\" lon=\"-0.500000000\">\r\n<ele>8848.860</ele>\r\n"
       "<name>1 A&amp;B</name>\r\n</wpt>\r\n",
       {0, 0, 0}},
      {"without points a POINT is a track as before",
       {kMixed[1]},
       {false, false},
       "<trk>\r\n<name>0 Mark</name>\r\n<trkseg>\r\n"
       "  <trkpt lat=\"52.000000000\" lon=\" 9.500000000\"></trkpt>\r\n"
       "</trkseg>\r\n</trk>\r\n",
       {0, 0, 0}},
      // 12.3456 is 12.34559999... in binary, 2.5e-4 rounds to 0 and loses
      // its sign, 123456789.125 is exact; the closing point repeats the first
      // vertex's height; a height that is no number gets no ele.
      {"track points with heights",
       {{TEntityKind::LwPolyline,
         true,
         "H",
         {{1.0, 2.0, 12.3456},
          {1.5, 2.0, -0.00025},
          {2.0, 2.0, 0.0},
          {2.5, 2.0, 123456789.125},
          {3.0, 2.0, -7.0},
          {3.5, 2.0, kNan}}}},
       {false, true},
       "<trk>\r\n<name>0 H</name>\r\n<trkseg>\r\n"
       "  <trkpt lat=\" 2.000000000\" lon=\" 1.000000000\"><ele>12.346</ele></trkpt>\r\n"
       "  <trkpt lat=\" 2.000000000\" lon=\" 1.500000000\"><ele>0.000</ele></trkpt>\r\n"
       "  <trkpt lat=\" 2.000000000\" lon=\" 2.000000000\"><ele>0.000</ele></trkpt>\r\n"
       "  <trkpt lat=\" 2.000000000\" lon=\" 2.500000000\"><ele>123456789.125</ele></trkpt>\r\n"
       "  <trkpt lat=\" 2.000000000\" lon=\" 3.000000000\"><ele>-7.000</ele></trkpt>\r\n"
       "  <trkpt lat=\" 2.000000000\" lon=\" 3.500000000\"></trkpt>\r\n"
       "  <trkpt lat=\" 2.000000000\" lon=\" 1.000000000\"><ele>12.346</ele></trkpt>\r\n"
       "</trkseg>\r\n</trk>\r\n",
       {0, 1, 0}},
  };
  // The counts start afresh for each case, so no case depends on the one before.
  for (const auto& c : cases) {
    TCounts counts;
    EXPECT_EQ(Gpx(c.Drawing, c.Options, counts), kGpxHeader + c.Body + kGpxFooter) << c.Name;
    EXPECT_EQ(counts, c.Counts) << c.Name;
  }
}

// Points on but no POINT in the drawing: the tracks pass through the
// deferred text and come out as they would without points.
TEST(GpxPointsAndHeights, PointsOptionAloneChangesNoTrack) {
  // Two LINEs and a closed polyline without vertices. The last one checks that an empty track also
  // survives being held back.
  const TPolylines lines = {kMixed[0], kMixed[2], {TEntityKind::Polyline, true, "", {}}};
  // The counts are there only because Gpx asks for them; this test compares the texts alone.
  TCounts off, on;
  // The two outputs are compared with each other, so this test shows only that they agree; the
  // wording of a track is pinned by the cases above.
  EXPECT_EQ(Gpx(lines, {true, false}, on), Gpx(lines, {false, false}, off));
}

// The joining argument is left at its default, so every vertex gets its own node and each entity's
// nodes and way stand together in the drawing's order. The counts are dropped.
std::string Osm(const TPolylines& drawing, bool nameTag, bool points) {
  TTextWriter output;
  TCounts counts;
  WriteOsm(output, drawing, counts.Polylines, counts.LwPolylines, counts.Lines, nameTag,
           PositionsAsVertices(), points);
  return std::string(output.Bytes());
}

// Ids as the one counter gives them: entity 0 takes -1 to -3, the POINT
// -4 (its way's -5 unused), entity 2 -6 to -8.
TEST(OsmPoints, LoneNodesNamedOrNot) {
  // The POINT stands between two lines so that its effect on later ids can be seen. As a way of
  // one node it would take -4 and -5; as a lone node it takes -4 and leaves -5 unused, so the
  // second line starts at -6 either way.
  const TPolylines drawing = {kMixed[0], kMixed[1], kMixed[2]};
  // The name tag also decides the shape of the lone node: with it the node element opens, holds
  // the tag and closes with its own end tag, without it the element closes itself. The ids are the
  // same in both bodies.
  const struct {
    bool NameTag;
    std::string Body;
  } cases[] = {
      {true,
       "  <node id=\"-1\" visible=\"true\" lat=\"52.500000000\" lon=\"9.750000000\"/>\r\n"
       "  <node id=\"-2\" visible=\"true\" lat=\"52.250000000\" lon=\"10.125000000\"/>\r\n"
       "  <way id=\"-3\" visible=\"true\">\r\n    <nd ref=\"-1\"/>\r\n    <nd ref=\"-2\"/>\r\n"
       "    <tag k=\"name\" v=\"Road\"/>\r\n  </way>\r\n"
       "  <node id=\"-4\" visible=\"true\" lat=\"52.000000000\" lon=\"9.500000000\">\r\n"
       "    <tag k=\"name\" v=\"Mark\"/>\r\n  </node>\r\n"
       "  <node id=\"-6\" visible=\"true\" lat=\"51.000000000\" lon=\"8.000000000\"/>\r\n"
       "  <node id=\"-7\" visible=\"true\" lat=\"51.500000000\" lon=\"8.500000000\"/>\r\n"
       "  <way id=\"-8\" visible=\"true\">\r\n    <nd ref=\"-6\"/>\r\n    <nd ref=\"-7\"/>\r\n"
       "    <tag k=\"name\" v=\"Rail\"/>\r\n  </way>\r\n"},
      {false,
       "  <node id=\"-1\" visible=\"true\" lat=\"52.500000000\" lon=\"9.750000000\"/>\r\n"
       "  <node id=\"-2\" visible=\"true\" lat=\"52.250000000\" lon=\"10.125000000\"/>\r\n"
       "  <way id=\"-3\" visible=\"true\">\r\n    <nd ref=\"-1\"/>\r\n    <nd ref=\"-2\"/>\r\n"
       "  </way>\r\n"
       "  <node id=\"-4\" visible=\"true\" lat=\"52.000000000\" lon=\"9.500000000\"/>\r\n"
       "  <node id=\"-6\" visible=\"true\" lat=\"51.000000000\" lon=\"8.000000000\"/>\r\n"
       "  <node id=\"-7\" visible=\"true\" lat=\"51.500000000\" lon=\"8.500000000\"/>\r\n"
       "  <way id=\"-8\" visible=\"true\">\r\n    <nd ref=\"-6\"/>\r\n    <nd ref=\"-7\"/>\r\n"
       "  </way>\r\n"},
  };
  // Points are on for both cases. The flag is printed on failure because the cases carry no name
  // of their own.
  for (const auto& c : cases)
    EXPECT_EQ(Osm(drawing, c.NameTag, true), kOsmHeader + c.Body + kOsmFooter) << c.NameTag;
  // Without points the POINT is a way of one node, as before.
  EXPECT_NE(Osm(drawing, true, false).find("<way id=\"-5\""), std::string::npos);
}

}  // namespace
}  // namespace vectrail
