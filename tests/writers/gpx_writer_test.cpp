/*
 * Runs WriteGpx on small drawings and compares its bytes with XML written by hand. WriteToMemory
 * does the run for all tests but the last and hands back the text together with the three counts.
 * PositionsAsVertices takes the vertices as positions already, so the first number of a vertex
 * reappears as lon and the second as lat. kHeader holds the base name plan.dxf, so a test that
 * compares with it has to pass a path ending in that name.
 */
#include "writers/gpx_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

using testing::PositionsAsVertices;
using testing::TCounts;

// The text is copied into a string of its own, so it outlives the local writer. The counts go back
// through the caller's object, and each test starts from a fresh one.
std::string WriteToMemory(const TPolylines& polylines, std::string_view inputPath,
                          const TTransformation& transform, TCounts& counts) {
  TTextWriter output;
  WriteGpx(output, polylines, counts.Polylines, counts.LwPolylines, counts.Lines, inputPath,
           transform);
  return std::string(output.Bytes());
}

// Both name and desc carry only the file part of the path: /survey/plan.dxf gives plan.dxf. Lines
// end in CR LF, and the comparisons are byte for byte.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
    "<gpx version=\"1.1\" creator=\"vectrail Version 1.4 2009-10-06 by Brenkow\">\r\n"
    "<metadata>\r\n"
    "<name>plan.dxf</name>\r\n"
    "<desc>plan.dxf</desc>\r\n"
    "</metadata>\r\n";
constexpr const char* kFooter =
    "<extensions>\r\n"
    "</extensions>\r\n"
    "</gpx>\r\n";

TEST(GpxWriter, WorkedExample) {
  TCounts counts;
  const std::string file = WriteToMemory({testing::WorkedExampleLine()}, "/survey/plan.dxf",
                                         PositionsAsVertices(), counts);
  // The vertex holds longitude first, but trkpt names lat first. Numbers are padded with a blank
  // to twelve characters: " 9.750000000" lines up with "10.125000000".
  EXPECT_EQ(file, std::string(kHeader) +
                      "<trk>\r\n"
                      "<name>0 Strasse</name>\r\n"
                      "<trkseg>\r\n"
                      "  <trkpt lat=\"52.500000000\" lon=\" 9.750000000\"></trkpt>\r\n"
                      "  <trkpt lat=\"52.250000000\" lon=\"10.125000000\"></trkpt>\r\n"
                      "</trkseg>\r\n"
                      "</trk>\r\n" +
                      kFooter);
  EXPECT_EQ(counts, (TCounts{0, 0, 1}));
}

TEST(GpxWriter, EmptyDrawingGivesHeaderAndFooterOnly) {
  TCounts counts;
  const std::string file = WriteToMemory({}, "/survey/plan.dxf", PositionsAsVertices(), counts);
  EXPECT_EQ(file, std::string(kHeader) + kFooter);
  EXPECT_EQ(counts, (TCounts{0, 0, 0}));
}

// Track numbers follow list positions; a closed entity repeats its first
// point; an entity without vertices still gets its track and its count; a
// curve is a track outside the three counts.
TEST(GpxWriter, TracksOfEveryKind) {
  // The second entity is closed and empty, so there is no first point to repeat and its trkseg
  // must stay empty.
  const TPolylines polylines = {
      {TEntityKind::Polyline,
       true,
       "P1",
       {{7.5, 50.125, 7}, {-0.5, -33.0, 0}, {123.25, 0.0, 0}}},
      {TEntityKind::LwPolyline, true, "", {}},
      {TEntityKind::Arc, false, "odd", {{-0.5, -33.0, 0}}},
      {TEntityKind::Polyline, false, "P2", {}},
  };
  TCounts counts;
  const std::string file =
      WriteToMemory(polylines, "/survey/plan.dxf", PositionsAsVertices(), counts);
  // Twelve characters are a minimum, not a limit: " 7.500000000" is padded, "-0.500000000" fits
  // exactly, and "123.250000000" takes thirteen.
  EXPECT_EQ(file, std::string(kHeader) +
                      "<trk>\r\n<name>0 P1</name>\r\n<trkseg>\r\n"
                      "  <trkpt lat=\"50.125000000\" lon=\" 7.500000000\"></trkpt>\r\n"
                      "  <trkpt lat=\"-33.000000000\" lon=\"-0.500000000\"></trkpt>\r\n"
                      "  <trkpt lat=\" 0.000000000\" lon=\"123.250000000\"></trkpt>\r\n"
                      "  <trkpt lat=\"50.125000000\" lon=\" 7.500000000\"></trkpt>\r\n"
                      "</trkseg>\r\n</trk>\r\n"
                      "<trk>\r\n<name>1 </name>\r\n<trkseg>\r\n</trkseg>\r\n</trk>\r\n"
                      "<trk>\r\n<name>2 odd</name>\r\n<trkseg>\r\n"
                      "  <trkpt lat=\"-33.000000000\" lon=\"-0.500000000\"></trkpt>\r\n"
                      "</trkseg>\r\n</trk>\r\n"
                      "<trk>\r\n<name>3 P2</name>\r\n<trkseg>\r\n</trkseg>\r\n</trk>\r\n" +
                      kFooter);
  // The order is polylines, LWPOLYLINEs, lines. P2 counts although it has no vertices, which makes
  // two; the arc adds to none.
  EXPECT_EQ(counts, (TCounts{2, 1, 0}));
}

// Every character beyond ASCII as a decimal reference, in the metadata and
// the track names: readers that take the file for UTF-8 read it right too.
TEST(GpxWriter, NamesAreEscapedAndAscii) {
  // The layer's bytes C3 A4 are U+00E4, decimal 228, and E2 82 AC are U+20AC, decimal 8364. The
  // control character 01 has no place in XML 1.0 and comes out as a question mark.
  const TPolylines polylines = {
      {TEntityKind::Line, false, "A&B <\xC3\xA4\xE2\x82\xAC>\x01", {}}};
  TCounts counts;
  // The literal is split after BC because the d that follows is a hex digit and would be read as
  // part of the escape. The lone E4 is no valid UTF-8; it is taken as Latin-1 and gives &#228; as
  // well.
  const std::string file = WriteToMemory(polylines,
                                         "/survey/\"S\xC3\xBC"
                                         "d\" & \xE4.dxf",
                                         PositionsAsVertices(), counts);
  EXPECT_NE(file.find("<name>&quot;S&#252;d&quot; &amp; &#228;.dxf</name>\r\n"
                      "<desc>&quot;S&#252;d&quot; &amp; &#228;.dxf</desc>\r\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("<name>0 A&amp;B &lt;&#228;&#8364;&gt;?</name>\r\n"), std::string::npos)
      << file;
  // The parameter is unsigned char because a plain char may be signed, and a byte such as E4 would
  // then be negative and pass the comparison.
  EXPECT_TRUE(
      std::all_of(file.begin(), file.end(), [](unsigned char byte) { return byte <= 0x7F; }));
}

// The writer takes the transformation it is given: Gauss-Krüger E 3,500,000
// N 5,500,000 lies at 8.99896867552431° E, 49.63671407140994° N
// (transform_test.cpp's worked point).
TEST(GpxWriter, TransformsByTheGivenTransformation) {
  TTextWriter output;
  std::int32_t p = 0, lw = 0, l = 0;
  WriteGpx(output, {{TEntityKind::Line, false, "", {{3500000, 5500000, 0}}}}, p, lw, l,
           "plan.dxf", TTransformation(*ParseSystemName("GK")));
  // The expected numbers are the worked point rounded to nine decimals: 8.99896867552431 becomes
  // 8.998968676. The quotes in the search text pin the padding and the number of decimals too.
  EXPECT_NE(output.Bytes().find("<trkpt lat=\"49.636714071\" lon=\" 8.998968676\">"),
            std::string::npos);
}

}  // namespace
}  // namespace vectrail
