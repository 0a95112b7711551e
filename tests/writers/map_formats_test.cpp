// The KML and GeoJSON texts of a small drawing, written out by hand from KML
// 2.2's and RFC 7946's examples; their colours and strings.
#include <gtest/gtest.h>

#include <string>

#include "writers/geojson_writer.h"
#include "writers/kml_writer.h"
#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

using testing::PositionsAsVertices;
using testing::TCounts;

// Both formats run through the same WriteEntities, so the tests differ only in the formatter they
// pass. The formatter is taken by non-const reference, and each test makes a new one for each
// file. The counts are needed for the call but are not checked here.
std::string Write(TEntityFormatter& formatter, const TPolylines& drawing) {
  TTextWriter output;
  TCounts counts;
  WriteEntities(output, drawing, formatter, PositionsAsVertices(), counts.Polylines,
                counts.LwPolylines, counts.Lines);
  return std::string(output.Bytes());
}

// Layers A, A, B, A: one Folder for each layer, A's three entities in
// theirs in the drawing's order, B after it. A closed square in colour 1, a LINE by
// true colour, a POINT with a height, a LINE in colour 30.
TPolylines SmallDrawing() {
  TPolylines drawing = {
      {TEntityKind::LwPolyline, true, "A", {{9.5, 52.5, 1}, {9.75, 52.5, 2}, {9.75, 52.25, 3}}},
      {TEntityKind::Line, false, "A", {{-0.125, 51.5, 0}, {0.25, 51.5, 0}}},
      {TEntityKind::Point, false, "B", {{7.0, 47.0, 450.5}}},
      {TEntityKind::Line, false, "A", {{1.0, 2.0, 0}, {3.0, 4.0, 0}}},
  };
  // The braces above set only kind, closed flag, layer and vertices; colours are added by index
  // afterwards, so the indices must follow any change in the order of the list.
  drawing[0].Colour = 1;
  // The value is 0xRRGGBB. This entity gets no colour number, and both formats write the true
  // colour: ff563412 in KML, #123456 in GeoJSON.
  drawing[1].TrueColour = 0x123456;
  drawing[2].Colour = 3;
  drawing[3].Colour = 30;
  return drawing;
}

// The file is checked in three pieces: its head, two of the shared styles, and everything from the
// first Folder to the end. Other styles in between can change without failing this test, but
// nothing may be added after the expected body.
TEST(KmlWriter, AFolderPerLayerPlacemarksAndHeights) {
  // The option switches heights on: each coordinate gets a third number with three decimals, and
  // each geometry an absolute altitudeMode.
  TKmlFormatter formatter("/plans/Plan 1.dxf", TKmlOptions{true});
  const std::string file = Write(formatter, SmallDrawing());
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
      "<Document>\r\n"
      "<name>Plan 1.dxf</name>\r\n";
  EXPECT_EQ(file.substr(0, head.size()), head);
  // Red: ff0000 as aabbggrr; colour 30 (ezdxf: 255, 127, 0).
  EXPECT_NE(file.find("<Style id=\"aci1\"><LineStyle><color>ff0000ff</color></LineStyle>"),
            std::string::npos);
  // The bytes run alpha, blue, green, red, so 255, 127, 0 turns into ff, 00, 7f, ff.
  EXPECT_NE(file.find("<Style id=\"aci30\"><LineStyle><color>ff007fff</color></LineStyle>"),
            std::string::npos);
  // Grouping by layer moves entity 3 ahead of entity 2, yet the placemarks keep their numbers from
  // the drawing: 0, 1 and 3 in A, then 2 in B. An entity with a colour number points to a shared
  // style, while the true colour has no shared style and is written inside its placemark, for line
  // and icon alike. The closed entity has three vertices and gives four coordinates, the last
  // repeating the first with its height 1.000.
  const std::string body =
      "<Folder><name>A</name>\r\n"
      "<Placemark><name>0 A</name><styleUrl>#aci1</styleUrl><LineString><tessellate>1"
      "</tessellate><altitudeMode>absolute</altitudeMode><coordinates>\r\n"
      "9.500000000,52.500000000,1.000\r\n"
      "9.750000000,52.500000000,2.000\r\n"
      "9.750000000,52.250000000,3.000\r\n"
      "9.500000000,52.500000000,1.000\r\n"
      "</coordinates></LineString></Placemark>\r\n"
      "<Placemark><name>1 A</name><Style><LineStyle><color>ff563412</color></LineStyle>"
      "<IconStyle><color>ff563412</color></IconStyle></Style><LineString><tessellate>1"
      "</tessellate><altitudeMode>absolute</altitudeMode><coordinates>\r\n"
      "-0.125000000,51.500000000,0.000\r\n"
      "0.250000000,51.500000000,0.000\r\n"
      "</coordinates></LineString></Placemark>\r\n"
      "<Placemark><name>3 A</name><styleUrl>#aci30</styleUrl><LineString><tessellate>1"
      "</tessellate><altitudeMode>absolute</altitudeMode><coordinates>\r\n"
      "1.000000000,2.000000000,0.000\r\n"
      "3.000000000,4.000000000,0.000\r\n"
      "</coordinates></LineString></Placemark>\r\n"
      "</Folder>\r\n"
      "<Folder><name>B</name>\r\n"
      "<Placemark><name>2 B</name><styleUrl>#aci3</styleUrl><Point><altitudeMode>absolute"
      "</altitudeMode><coordinates>\r\n"
      "7.000000000,47.000000000,450.500\r\n"
      "</coordinates></Point></Placemark>\r\n"
      "</Folder>\r\n"
      "</Document>\r\n"
      "</kml>\r\n";
  // This has to stop the test, not just fail it: with a file shorter than the body the unsigned
  // subtraction below would wrap round, and substr would throw.
  ASSERT_GE(file.size(), body.size());
  EXPECT_EQ(file.substr(file.size() - body.size()), body);
}

// No entity: no Folder to close; without heights, no altitude.
TEST(KmlWriter, EmptyDrawingAndTwoDimensions) {
  TKmlFormatter empty("a.dxf");
  const std::string file = Write(empty, {});
  // The bare word finds opening and closing tags alike, so a Folder closed without having been
  // opened fails here too.
  EXPECT_EQ(file.find("Folder"), std::string::npos);
  // The last shared style is followed directly by the end of the document, so the styles are
  // written even when no entity uses them.
  EXPECT_TRUE(file.ends_with("</Style>\r\n</Document>\r\n</kml>\r\n"));

  TKmlFormatter flat("a.dxf");
  const std::string line = Write(flat, {testing::WorkedExampleLine()});
  // Without heights a coordinate is longitude and latitude only, with no trailing comma or zero.
  // The numbers are not padded as they are in GPX.
  EXPECT_NE(
      line.find("<coordinates>\r\n9.750000000,52.500000000\r\n10.125000000,52.250000000\r\n"
                "</coordinates>"),
      std::string::npos);
  EXPECT_EQ(line.find("altitudeMode"), std::string::npos);
}

TEST(KmlWriter, ColoursAsAlphaBlueGreenRed) {
  struct TCase {
    std::uint32_t Rgb;
    const char* Kml;
  };
  // Each pure colour fills one byte, so two swapped channels show up. 0x123456 gives 56, 34, 12
  // after the alpha, which shows that the digits inside a byte keep their order. Black shows that
  // zeros are written out and that alpha stays ff.
  for (const TCase c :
       {TCase{0xFF0000, "ff0000ff"}, TCase{0x00FF00, "ff00ff00"}, TCase{0x0000FF, "ffff0000"},
        TCase{0x123456, "ff563412"}, TCase{0x000000, "ff000000"}}) {
    // The function appends, so the text must start empty for every case.
    std::string text;
    AppendKmlColour(text, c.Rgb);
    EXPECT_EQ(text, c.Kml) << std::hex << c.Rgb;
  }
}

// GeoJSON has no grouping by layer: the features stay in the drawing's order and carry the layer
// as a property. Colour numbers are resolved to RGB, so 1, 3 and 30 become #ff0000, #00ff00 and
// #ff7f00.
TEST(GeoJsonWriter, FeaturesWithPropertiesAndHeights) {
  TGeoJsonFormatter formatter(TGeoJsonOptions{true});
  const std::string file = Write(formatter, SmallDrawing());
  // The comma stands in front of every feature and position but the first, so nothing needs
  // removing at the end of a list. A Point's coordinates are one position, not a list of them,
  // which is why it closes with }} where a LineString closes with ]}}.
  EXPECT_EQ(
      file,
      "{\"type\":\"FeatureCollection\",\"features\":[\r\n"
      "{\"type\":\"Feature\",\"properties\":{\"name\":\"0 A\",\"layer\":\"A\",\"kind\":"
      "\"LWPOLYLINE\",\"colour\":\"#ff0000\"},\"geometry\":{\"type\":\"LineString\","
      "\"coordinates\":[\r\n"
      "[9.500000000,52.500000000,1.000]\r\n"
      ",[9.750000000,52.500000000,2.000]\r\n"
      ",[9.750000000,52.250000000,3.000]\r\n"
      ",[9.500000000,52.500000000,1.000]\r\n"
      "]}}\r\n"
      ",{\"type\":\"Feature\",\"properties\":{\"name\":\"1 A\",\"layer\":\"A\",\"kind\":"
      "\"LINE\",\"colour\":\"#123456\"},\"geometry\":{\"type\":\"LineString\","
      "\"coordinates\":[\r\n"
      "[-0.125000000,51.500000000,0.000]\r\n"
      ",[0.250000000,51.500000000,0.000]\r\n"
      "]}}\r\n"
      ",{\"type\":\"Feature\",\"properties\":{\"name\":\"2 B\",\"layer\":\"B\",\"kind\":"
      "\"POINT\",\"colour\":\"#00ff00\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":\r\n"
      "[7.000000000,47.000000000,450.500]\r\n"
      "}}\r\n"
      ",{\"type\":\"Feature\",\"properties\":{\"name\":\"3 A\",\"layer\":\"A\",\"kind\":"
      "\"LINE\",\"colour\":\"#ff7f00\"},\"geometry\":{\"type\":\"LineString\","
      "\"coordinates\":[\r\n"
      "[1.000000000,2.000000000,0.000]\r\n"
      ",[3.000000000,4.000000000,0.000]\r\n"
      "]}}\r\n"
      "]}\r\n");
}

TEST(GeoJsonWriter, EmptyCollection) {
  TGeoJsonFormatter formatter;
  // The opening and closing text alone must already be valid JSON, with features as an empty
  // array.
  EXPECT_EQ(Write(formatter, {}), "{\"type\":\"FeatureCollection\",\"features\":[\r\n]}\r\n");
}

// RFC 8259, section 7: quotation mark, reverse solidus and control
// characters escaped; other characters, UTF-8 ones too, as they are.
TEST(GeoJsonWriter, StringsEscaped) {
  struct TCase {
    const char* Text;
    const char* Json;
  };
  for (const TCase c : {TCase{"plain", "\"plain\""}, TCase{"a\"b", "\"a\\\"b\""},
                        TCase{"C:\\Plan", "\"C:\\\\Plan\""},
                        TCase{"tab\there", "\"tab\\u0009here\""}, TCase{"\x1f", "\"\\u001f\""},
                        TCase{"Stra\xC3\x9F"
                              "e",
                              "\"Stra\xC3\x9F"
                              "e\""},
                        TCase{"a/b", "\"a/b\""}}) {
    std::string text;
    AppendJsonString(text, c.Text);
    EXPECT_EQ(text, c.Json) << c.Text;
  }
}

}  // namespace
}  // namespace vectrail
