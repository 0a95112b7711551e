/*
 * Runs WriteOsm on small drawings and compares its bytes, or single lines of them, with XML
 * written by hand. Each test builds its polylines, passes them through WriteToMemory and checks
 * the text; counts are checked where the entity kinds matter. The writer gives nodes and ways
 * negative ids from one counter and writes an entity's nodes before the way that refers to them,
 * so one more vertex early in a drawing shifts every id after it.
 */
#include "writers/osm_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

using testing::PositionsAsVertices;
using testing::TCounts;

// WriteOsm's last two arguments, for points and for joined nodes, are left at their defaults. The
// expected files rest on that: with joining on, vertices at one position would share a node and
// the ids would differ.
std::string WriteToMemory(const TPolylines& polylines, bool nameTag,
                          const TTransformation& transform, TCounts& counts) {
  TTextWriter output;
  WriteOsm(output, polylines, counts.Polylines, counts.LwPolylines, counts.Lines, nameTag,
           transform);
  return std::string(output.Bytes());
}

// The two blanks before creator are part of the expected bytes.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<osm version=\"0.6\"  creator=\"vectrail Version 1.4 2009-10-06 by Brenkow\">\r\n";
constexpr const char* kFooter = "</osm>\r\n";

TEST(OsmWriter, WorkedExampleWithAndWithoutNameTag) {
  // Unlike in GPX, the numbers carry no padding: 9.750000000 stands without a leading blank.
  const std::string nodesAndWay =
      "  <node id=\"-1\" visible=\"true\" lat=\"52.500000000\" lon=\"9.750000000\"/>\r\n"
      "  <node id=\"-2\" visible=\"true\" lat=\"52.250000000\" lon=\"10.125000000\"/>\r\n"
      "  <way id=\"-3\" visible=\"true\">\r\n"
      "    <nd ref=\"-1\"/>\r\n"
      "    <nd ref=\"-2\"/>\r\n";
  const std::string nameTag = "    <tag k=\"name\" v=\"Strasse\"/>\r\n";
  const std::string wayEnd = "  </way>\r\n";

  // The flag changes a single line, the tag between the last nd and the end of the way; ids and
  // counts stay the same.
  for (const bool withNameTag : {true, false}) {
    TCounts counts;
    const std::string file = WriteToMemory({testing::WorkedExampleLine()}, withNameTag,
                                           PositionsAsVertices(), counts);
    EXPECT_EQ(file, kHeader + nodesAndWay + (withNameTag ? nameTag : "") + wayEnd + kFooter);
    EXPECT_EQ(counts, (TCounts{0, 0, 1}));
  }
}

// No entity means no id is taken and nothing stands between header and footer.
TEST(OsmWriter, EmptyDrawing) {
  TCounts counts;
  EXPECT_EQ(WriteToMemory({}, true, PositionsAsVertices(), counts),
            std::string(kHeader) + kFooter);
  EXPECT_EQ(counts, (TCounts{0, 0, 0}));
}

// One id counter for nodes and ways; a closed way refers to its first node
// again; an entity without vertices still takes a way id and its count;
// entities meeting at a point share no node.
TEST(OsmWriter, IdsReferencesAndCounts) {
  const TPolylines polylines = {
      {TEntityKind::LwPolyline, true, "", {}},
      {TEntityKind::Polyline,
       true,
       "P",
       {{7.5, 50.125, 0}, {-0.5, -33.0, 0}, {123.25, 0.0, 0}}},
      {TEntityKind::Line, false, "L", {{123.25, 0.0, 0}, {7.5, 50.125, 0}}},
  };
  TCounts counts;
  const std::string file = WriteToMemory(polylines, false, PositionsAsVertices(), counts);
  // The empty entity takes -1, the polyline's nodes -2 to -4 and its way -5, the line's nodes -6
  // and -7 and its way -8. Closing adds a second reference to -2, not a fourth node. The line's
  // ends lie where -4 and -2 stand, yet get nodes of their own.
  EXPECT_EQ(
      file,
      std::string(kHeader) +
          "  <way id=\"-1\" visible=\"true\">\r\n"
          "  </way>\r\n"
          "  <node id=\"-2\" visible=\"true\" lat=\"50.125000000\" lon=\"7.500000000\"/>\r\n"
          "  <node id=\"-3\" visible=\"true\" lat=\"-33.000000000\" lon=\"-0.500000000\"/>\r\n"
          "  <node id=\"-4\" visible=\"true\" lat=\"0.000000000\" lon=\"123.250000000\"/>\r\n"
          "  <way id=\"-5\" visible=\"true\">\r\n"
          "    <nd ref=\"-2\"/>\r\n"
          "    <nd ref=\"-3\"/>\r\n"
          "    <nd ref=\"-4\"/>\r\n"
          "    <nd ref=\"-2\"/>\r\n"
          "  </way>\r\n"
          "  <node id=\"-6\" visible=\"true\" lat=\"0.000000000\" lon=\"123.250000000\"/>\r\n"
          "  <node id=\"-7\" visible=\"true\" lat=\"50.125000000\" lon=\"7.500000000\"/>\r\n"
          "  <way id=\"-8\" visible=\"true\">\r\n"
          "    <nd ref=\"-6\"/>\r\n"
          "    <nd ref=\"-7\"/>\r\n"
          "  </way>\r\n" +
          kFooter);
  EXPECT_EQ(counts, (TCounts{1, 1, 1}));
}

TEST(OsmWriter, NameTagsAreEscapedUtf8) {
  struct TNameCase {
    const char* Layer;
    const char* Written;
  };
  // Unlike the GPX names, valid UTF-8 passes through unchanged; only markup characters are
  // escaped. In the last case E4 starts no valid sequence, so it is read as Latin-1 and written as
  // C3 A4, and the control character 02 becomes a question mark. Some literals are split because
  // the next letter, such as e, b or d, is also a hex digit.
  const TNameCase cases[] = {
      {"Stra\xC3\x9F"
       "e",
       "Stra\xC3\x9F"
       "e"},
      {"\xC3\x9C"
       "ber",
       "\xC3\x9C"
       "ber"},
      {"\xC3\x96"
       "dland",
       "\xC3\x96"
       "dland"},
      {"A&B \"x\" <y>", "A&amp;B &quot;x&quot; &lt;y&gt;"},
      {"caf\xC3\xA9 12\xC2\xB0 \xE2\x82\xAC", "caf\xC3\xA9 12\xC2\xB0 \xE2\x82\xAC"},
      {"\xE4"
       "rger\x02",
       "\xC3\xA4"
       "rger?"},  // a stray Latin-1 byte
  };
  for (const TNameCase& c : cases) {
    TCounts counts;
    // The entity has no vertices, so its way has no nd lines, but the name tag is written all the
    // same.
    const std::string file = WriteToMemory({{TEntityKind::Line, false, c.Layer, {}}}, true,
                                           PositionsAsVertices(), counts);
    EXPECT_NE(file.find(std::string("    <tag k=\"name\" v=\"") + c.Written + "\"/>\r\n"),
              std::string::npos)
        << file;
  }
}

}  // namespace
}  // namespace vectrail
