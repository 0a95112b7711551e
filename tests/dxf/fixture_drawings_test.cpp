// Drawings written by ezdxf and GDAL, and two whose LINEs hold their groups
// in other orders (scripts/fixtures/make_dxf_fixtures.py), against the
// record of line entities the script wrote beside each.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/entity_reader.h"
#include "dxf_test_support.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vectrail {
namespace {

// Holds the reader's output for a drawing against a text record of the same entities. ReadRecord
// parses the record into TPolylines, Extract runs ReadEntities on the drawing, and
// ExpectSameEntities compares the two lists by position, so the order of entities counts. The test
// parameter is a bare file name: "r2010_utf8" stands for r2010_utf8.dxf and
// r2010_utf8.entities.txt. A record that can't be parsed throws, which fails the test instead of
// shortening what it expects.
const std::string kFixtureDir = std::string(VECTRAIL_TEST_DATA_DIR) + "/dxf/";

// The whole text must be one number: "1.5x" stops at the x, short of the end, and throws, as does
// an empty text. from_chars ignores the locale, so the decimal point is a dot everywhere.
double ParseRecordNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("bad number in record: " + std::string(text));
  return value;
}

// Reads "entity <kind> <closed> <layer>" and "vertex <x> <y> <z>" lines,
// and into `leftOut` the "not-converted 1 ARC, 2 INSERTs" line, if any.
TPolylines ReadRecord(const std::string& path, TEntityCounts* leftOut = nullptr) {
  std::istringstream lines(testing::ReadFileBytes(path));
  TPolylines entities;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "entity") {
      // The reference is used in this branch only, since the next emplace_back may move the
      // entities; vertex lines reach theirs through back().
      TPolyline& entity = entities.emplace_back();
      int closed = 0;
      std::string kind;
      fields >> kind >> closed;
      entity.Kind = testing::KindOfCode(kind);
      entity.Closed = closed != 0;
      fields.get();  // the blank before the layer
      // Takes the rest of the line, so a layer name may hold blanks.
      std::getline(fields, entity.Layer);
    } else if (tag == "vertex" && !entities.empty()) {
      // Read as text first: a missing coordinate stays empty and makes ParseRecordNumber throw.
      std::string x, y, z;
      fields >> x >> y >> z;
      entities.back().Vertices.push_back(
          {ParseRecordNumber(x), ParseRecordNumber(y), ParseRecordNumber(z)});
    } else if (tag == "not-converted" && leftOut != nullptr) {
      // "1 ARC, 2 INSERTs": a count and a kind, named as the status names it.
      std::string list;
      std::getline(fields >> std::ws, list);
      std::istringstream items(list);
      // Splits at the commas, and std::ws drops the blank after each, giving "1 ARC" and "2
      // INSERTs".
      for (std::string item; std::getline(items >> std::ws, item, ',');) {
        const std::size_t blank = item.find(' ');
        const std::string name = item.substr(blank + 1);
        // The name may be singular or plural, so "INSERTs" is found by its Plural.
        const auto row = std::find_if(
            kEntityKinds.begin(), kEntityKinds.end(),
            [&](const TEntityKindRow& r) { return r.Name == name || r.Plural == name; });
        if (row == kEntityKinds.end())
          throw std::runtime_error(path + ": unknown kind: " + name);
        (*leftOut)[row->Kind] =
            static_cast<std::int32_t>(ParseRecordNumber(item.substr(0, blank)));
      }
    } else if (tag != "not-converted") {
      // A vertex before the first entity ends here too, while a not-converted line is passed over
      // when the caller gave no `leftOut`.
      throw std::runtime_error(path + ": unexpected line: " + line);
    }
  }
  return entities;
}

void ExpectSameEntities(const TPolylines& actual, const TPolylines& expected) {
  // Equal sizes keep the indexing below in range. A failed ASSERT leaves only this function, not
  // the test that called it.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("entity " + std::to_string(i));
    EXPECT_EQ(actual[i].Kind, expected[i].Kind);
    EXPECT_EQ(actual[i].Closed, expected[i].Closed);
    EXPECT_EQ(actual[i].Layer, expected[i].Layer);
    ASSERT_EQ(actual[i].Vertices.size(), expected[i].Vertices.size());
    for (std::size_t j = 0; j < actual[i].Vertices.size(); ++j) {
      // The drawings hold the recorded numbers exactly, in few decimals.
      EXPECT_EQ(actual[i].Vertices[j].X, expected[i].Vertices[j].X) << "vertex " << j;
      EXPECT_EQ(actual[i].Vertices[j].Y, expected[i].Vertices[j].Y) << "vertex " << j;
      EXPECT_EQ(actual[i].Vertices[j].Z, expected[i].Vertices[j].Z) << "vertex " << j;
    }
  }
}

// Besides returning the polylines, requires that the reading ended as Done and that the host was
// told of no status and no group code error.
TPolylines Extract(const std::string& name, bool invert, TEntityCounts* leftOut = nullptr) {
  TTextReader input(kFixtureDir + name + ".dxf");
  testing::TRecordingHost host;
  TPolylines polylines;
  const TExtractResult result = ReadEntities(input, polylines, invert, host);
  EXPECT_EQ(result.Outcome, TExtractOutcome::Done);
  if (leftOut != nullptr) *leftOut = result.NotConverted;
  EXPECT_TRUE(host.Statuses.empty());
  EXPECT_TRUE(host.GroupCodeErrors.empty());
  return polylines;
}

class FixtureDrawing : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureDrawing, GivesTheRecordedEntities) {
  TEntityCounts recordedLeftOut;
  const TPolylines expected =
      ReadRecord(kFixtureDir + GetParam() + ".entities.txt", &recordedLeftOut);
  // An empty record would agree with a reader that found nothing.
  ASSERT_FALSE(expected.empty());
  TEntityCounts leftOut;
  ExpectSameEntities(Extract(GetParam(), false, &leftOut), expected);
  // What ezdxf counts of the kinds left out by default.
  for (const TEntityKindRow& row : kEntityKinds)
    EXPECT_EQ(leftOut[row.Kind], recordedLeftOut[row.Kind]) << row.Name;
}

TEST_P(FixtureDrawing, InvertedGivesEveryEntityLastVertexFirst) {
  // Only the vertices within an entity are turned round; the entities keep their order, and Closed
  // and Layer stay as recorded.
  TPolylines expected = ReadRecord(kFixtureDir + GetParam() + ".entities.txt");
  for (TPolyline& entity : expected)
    std::reverse(entity.Vertices.begin(), entity.Vertices.end());
  ExpectSameEntities(Extract(GetParam(), true), expected);
}

INSTANTIATE_TEST_SUITE_P(Drawings, FixtureDrawing,
                         ::testing::Values("r12_polylines", "r2000_lwpolylines", "r2010_utf8",
                                           "gdal_linestrings", "ac1003_lines",
                                           "shuffled_lines"));

}  // namespace
}  // namespace vectrail
