// OSM with joined nodes: vertices written at the same position are one
// node. Expected files and node lists are derived by hand from the
// vertices, taken as positions by PositionsAsVertices.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "writers/osm_writer.h"
#include "writers/writer_fixtures.h"

namespace vectrail {
namespace {

using testing::PositionsAsVertices;
using testing::TCounts;

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<osm version=\"0.6\"  creator=\"vectrail Version 1.4 2009-10-06 by Brenkow\">\r\n";
constexpr const char* kFooter = "</osm>\r\n";

std::string Joined(const TPolylines& drawing, bool nameTag, bool points = false) {
  TTextWriter output;
  TCounts counts;
  WriteOsm(output, drawing, counts.Polylines, counts.LwPolylines, counts.Lines, nameTag,
           PositionsAsVertices(), points, true);
  return std::string(output.Bytes());
}

// The body of a file in short: "n-1 LAT LON" a node, "n-1 LAT LON {k=v}" a
// tagged one, "w-3 -1 -2" a way and its nodes, "{k=v}" its tags; lines
// joined by "; ". Fails the test on a line of no such kind.
std::string Summary(const std::string& file) {
  std::string summary;
  const auto value = [](const std::string& line, const std::string& key) {
    const std::size_t start = line.find(key + "=\"") + key.size() + 2;
    return line.substr(start, line.find('"', start) - start);
  };
  const std::string body =
      file.substr(std::string(kHeader).size(),
                  file.size() - std::string(kHeader).size() - std::string(kFooter).size());
  std::size_t at = 0;
  while (at < body.size()) {
    const std::size_t end = body.find("\r\n", at);
    const std::string line = body.substr(at, end - at);
    at = end + 2;
    const auto add = [&summary](std::initializer_list<std::string_view> parts) {
      for (const std::string_view part : parts) summary += part;
    };
    if (line.starts_with("  <node ")) {
      add({"; n", value(line, "id"), " ", value(line, "lat"), " ", value(line, "lon")});
    } else if (line.starts_with("  <way ")) {
      add({"; w", value(line, "id")});
    } else if (line.starts_with("    <nd ")) {
      add({" ", value(line, "ref")});
    } else if (line.starts_with("    <tag ")) {
      add({" {", value(line, "k"), "=", value(line, "v"), "}"});
    } else if (line != "  </way>" && line != "  </node>") {
      ADD_FAILURE() << "unexpected line: " << line;
    }
  }
  return summary.empty() ? summary : summary.substr(2);
}

// Two parcels sharing their boundary B-C, and a LINE that ends on the
// first parcel's corner A:
//
//   D ---- C ---- F      lat 50.001
//   |  1   |  2   |
//   A ---- B ---- E      lat 50.000
//   |
//   G                    lat 49.999
//   lon 10.000, 10.001, 10.002
//
// Parcel 1 (A B C D) gives nodes -1 to -4 and its way -5, closed on -1;
// parcel 2 (B E F C) finds B and C written, so only E and F are new (-6,
// -7), its way -8 closed on B; the LINE (G A) adds G (-9) and its way -10.
// Seven nodes for eleven vertices, each written once, in the order first
// written, every node before every way (as osmium reads a file).
TEST(OsmJoin, ParcelsWithASharedBoundaryAndALineEndingOnACorner) {
  const TPolylines drawing = {
      {TEntityKind::LwPolyline,
       true,
       "Flurst\xC3\xBC"
       "ck",
       {{10.0, 50.0, 0}, {10.001, 50.0, 0}, {10.001, 50.001, 0}, {10.0, 50.001, 0}}},
      {TEntityKind::LwPolyline,
       true,
       "Flurst\xC3\xBC"
       "ck",
       {{10.001, 50.0, 0}, {10.002, 50.0, 0}, {10.002, 50.001, 0}, {10.001, 50.001, 0}}},
      {TEntityKind::Line, false, "Weg", {{10.0, 49.999, 0}, {10.0, 50.0, 0}}},
  };
  const std::string parcelTag =
      "    <tag k=\"name\" v=\"Flurst\xC3\xBC"
      "ck\"/>\r\n";
  EXPECT_EQ(
      Joined(drawing, true),
      std::string(kHeader) +
          "  <node id=\"-1\" visible=\"true\" lat=\"50.000000000\" lon=\"10.000000000\"/>\r\n"
          "  <node id=\"-2\" visible=\"true\" lat=\"50.000000000\" lon=\"10.001000000\"/>\r\n"
          "  <node id=\"-3\" visible=\"true\" lat=\"50.001000000\" lon=\"10.001000000\"/>\r\n"
          "  <node id=\"-4\" visible=\"true\" lat=\"50.001000000\" lon=\"10.000000000\"/>\r\n"
          "  <node id=\"-6\" visible=\"true\" lat=\"50.000000000\" lon=\"10.002000000\"/>\r\n"
          "  <node id=\"-7\" visible=\"true\" lat=\"50.001000000\" lon=\"10.002000000\"/>\r\n"
          "  <node id=\"-9\" visible=\"true\" lat=\"49.999000000\" lon=\"10.000000000\"/>\r\n"
          "  <way id=\"-5\" visible=\"true\">\r\n"
          "    <nd ref=\"-1\"/>\r\n"
          "    <nd ref=\"-2\"/>\r\n"
          "    <nd ref=\"-3\"/>\r\n"
          "    <nd ref=\"-4\"/>\r\n"
          "    <nd ref=\"-1\"/>\r\n" +
          parcelTag +
          "  </way>\r\n"
          "  <way id=\"-8\" visible=\"true\">\r\n"
          "    <nd ref=\"-2\"/>\r\n"
          "    <nd ref=\"-6\"/>\r\n"
          "    <nd ref=\"-7\"/>\r\n"
          "    <nd ref=\"-3\"/>\r\n"
          "    <nd ref=\"-2\"/>\r\n" +
          parcelTag +
          "  </way>\r\n"
          "  <way id=\"-10\" visible=\"true\">\r\n"
          "    <nd ref=\"-9\"/>\r\n"
          "    <nd ref=\"-1\"/>\r\n"
          "    <tag k=\"name\" v=\"Weg\"/>\r\n"
          "  </way>\r\n" +
          kFooter);
}

constexpr TVertex kA{10.0, 50.0, 0}, kB{10.001, 50.0, 0}, kC{10.001, 50.001, 0};

TPolyline Line(std::vector<TVertex> vertices, bool closed = false) {
  return {TEntityKind::LwPolyline, closed, "L", std::move(vertices)};
}

TPolyline Point(const TVertex& at, const char* layer = "P") {
  return {TEntityKind::Point, false, layer, {at}};
}

TEST(OsmJoin, WaysNodesAndIds) {
  TPolyline survey = {TEntityKind::SurveyPoint, false, "P", {kA}};
  survey.Attributes = {{"PNR", "1001"}, {"HOEHE", "12.5"}};
  const struct {
    const char* Name;
    TPolylines Drawing;
    bool NameTag;
    std::string Summary;
  } cases[] = {
      {"a node repeated in a row is named once, not where it comes back",
       {Line({kA, kA, kB, kB, kB, kA})},
       false,
       "n-1 50.000000000 10.000000000; n-2 50.000000000 10.001000000; w-3 -1 -2 -1"},
      {"a closed way ends on its first node, once, also where its last vertex is its first",
       {Line({kA, kB, kC}, true), Line({kA, kB, kC, kA}, true), Line({kA, kB}, true)},
       false,
       "n-1 50.000000000 10.000000000; n-2 50.000000000 10.001000000; n-3 50.001000000 "
       "10.001000000; w-4 -1 -2 -3 -1; w-5 -1 -2 -3 -1; w-6 -1 -2 -1"},
      {"a way of one node is none, tags and all; the ids after it take no gap",
       {Line({kA, kA}), Line({kB, kB, kB}, true), Line({}), Line({kA, kB})},
       true,
       "n-1 50.000000000 10.000000000; n-2 50.000000000 10.001000000; w-3 -1 -2 {name=L}"},
      {"an untagged POINT is the node at its position, before a line and after it",
       {Point(kA), Line({kA, kB}), Point(kB), Point(kC)},
       false,
       "n-1 50.000000000 10.000000000; n-2 50.000000000 10.001000000; n-4 50.001000000 "
       "10.001000000; w-3 -1 -2"},
      {"a tagged POINT first at its position is its node, and keeps its tags",
       {Point(kA, "Grenzstein"), Line({kB, kA})},
       true,
       "n-1 50.000000000 10.000000000 {name=Grenzstein}; n-2 50.000000000 10.001000000; w-3 -2 "
       "-1 {name=L}"},
      {"a tagged POINT where a node stands is a node of its own, tags kept",
       {Line({kB, kA}), Point(kA, "Grenzstein"), Line({kA, kC})},
       true,
       "n-1 50.000000000 10.001000000; n-2 50.000000000 10.000000000; n-4 50.000000000 "
       "10.000000000 {name=Grenzstein}; n-5 50.001000000 10.001000000; w-3 -1 -2 {name=L}; w-6 "
       "-2 -5 {name=L}"},
      {"a survey point keeps its attributes as tags, and its node is shared after it",
       {survey, Line({kA, kB}), survey},
       false,
       "n-1 50.000000000 10.000000000 {name=1001} {HOEHE=12.5}; n-2 50.000000000 10.001000000; "
       "n-4 50.000000000 10.000000000 {name=1001} {HOEHE=12.5}; w-3 -1 -2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Summary(Joined(c.Drawing, c.NameTag, true)), c.Summary) << c.Name;
}

// A node is looked up by the text of its position, nothing else: positions
// that nine decimals write alike are one node, and -0.000000000 is not
// 0.000000000, as a reader that compares the texts sees it. The first
// line's three vertices are one node, so it is no way.
TEST(OsmJoin, PositionsAreTheirText) {
  const TPolylines drawing = {
      Line({{10.0000000001, 50.0, 0}, {10.0, 50.0, 0}, {10.0000000004, 50.0000000004, 0}}),
      Line({{-1e-12, 1e-12, 0}, {1e-12, -1e-12, 0}, {1e-12, 1e-12, 0}, {-4e-10, 4e-10, 0}}),
      Line({{10.0, 50.0000000006, 0}, {10.0, 50.0000000014, 0}, {10.0, 50.0, 0}}),
  };
  EXPECT_EQ(Summary(Joined(drawing, false)),
            "n-1 50.000000000 10.000000000; "
            "n-2 0.000000000 -0.000000000; n-3 -0.000000000 0.000000000; "
            "n-4 0.000000000 0.000000000; n-6 50.000000001 10.000000000; "
            "w-5 -2 -3 -4 -2; w-7 -6 -1");
}

}  // namespace
}  // namespace vectrail
