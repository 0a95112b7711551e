/*
 * Drives ReadEntities with DXF text built in memory and compares what it hands over with short
 * descriptions such as "L 0 A: (1 2 0) (3 4 0)". A table of cases runs through one parameterised
 * test that checks outcome, line number, entities and the host's messages; single tests cover what
 * is left out and counted, texts, paper space and repeated runs. A second table checks the line
 * number kept for each vertex. Many drawings end in the same LINE, which shows whether the entity
 * before it read too far. Line numbers count from 1, with two lines to a group.
 */
#include "dxf/entity_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dxf_test_support.h"
#include "support/recording_host.h"

namespace vectrail {
namespace {

using testing::Describe;
using testing::Groups;
using testing::InEntities;
using testing::TRecordingHost;

// One drawing and what reading it must give. The fields after the entities have defaults, so a
// case lists them only as far as the last one it needs: where the line number does not matter but
// a later field does, nullopt fills its place.
struct ExtractCase {
  // Becomes the end of the test's name, so it is kept to letters and digits, and GoogleTest wants
  // it unique within one instantiation.
  const char* name;
  // May hold zero bytes: the BinaryDxf and NulByteInFirstKilobytes cases build their text with
  // explicit lengths.
  std::string dxf;
  TExtractOutcome outcome;
  std::vector<std::string> entities;  // as testing::Describe gives them
  // The last line read when the reader stopped, counted from 1; 0 means that it stopped before it
  // had read a line. nullopt leaves the number unchecked.
  std::optional<std::int32_t> lineNumber = std::nullopt;
  // Reverses the vertices within each entity, not the order of the entities: of two polylines the
  // first stays first, with its points as 3, 2, 1.
  bool invert = false;
  // Messages that must reach the host, in this order. The empty default is checked as well, so a
  // case without messages fails on an unexpected one.
  std::vector<std::string> statuses = {};
  std::vector<std::string> groupCodeErrors = {};
};

// Three tables below are instantiated on this one fixture: the rules for taking entities, the
// inputs that fail, and the way an entity ends. It needs no state, since the test builds reader,
// host and result anew for each case.
class Extraction : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(Extraction, TakesTheLineEntities) {
  const ExtractCase& c = GetParam();
  TTextReader input = TTextReader::FromBytes(c.dxf, "in.dxf");
  TRecordingHost host;
  TPolylines polylines;
  // A plain bool in the place of the options chooses only the inversion. Curves, blocks, points
  // and texts stay off, which is why the cases with a CIRCLE or an INSERT expect nothing for them.
  const TExtractResult result = ReadEntities(input, polylines, c.invert, host);
  EXPECT_EQ(result.Outcome, c.outcome);
  // The result converts to true for Done alone, so code that tests it as a bool takes a stop, a
  // missing section and a broken LWPOLYLINE all as failures.
  EXPECT_EQ(static_cast<bool>(result), c.outcome == TExtractOutcome::Done);
  if (c.lineNumber) {
    EXPECT_EQ(result.LineNumber, *c.lineNumber);
  }
  // Compared for failures too: entities completed before the failure stay handed over, as the LINE
  // in EndsInsideEntitiesAfterEof does, whereas an entity that is cut short is not.
  EXPECT_EQ(Describe(polylines), c.entities);
  EXPECT_EQ(host.Statuses, c.statuses);
  EXPECT_EQ(host.GroupCodeErrors, c.groupCodeErrors);
}

const std::string kSmallestFile = Groups({{"0", "SECTION"},
                                          {"2", "ENTITIES"},
                                          {"0", "LINE"},
                                          {"8", "A"},
                                          {"10", "1"},
                                          {"20", "2"},
                                          {"11", "3"},
                                          {"21", "4"},
                                          {"0", "ENDSEC"},
                                          {"0", "EOF"}});

std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The older form of a polyline, in which the vertices are entities of their own: 66 announces
// them, and SEQEND closes the list. Bit 1 of `flags` closes the polyline. Each vertex has an
// explicit Z of 0.0, so no elevation is needed from the POLYLINE, and the text grows by 10 lines
// with each vertex.
std::string Polyline(
    std::string_view layer, std::string_view flags,
    std::initializer_list<std::pair<std::string_view, std::string_view>> vertices) {
  std::string text = Groups({{"0", "POLYLINE"}, {"8", layer}, {"66", "1"}, {"70", flags}});
  for (const auto& [x, y] : vertices) {
    text += Groups({{"0", "VERTEX"}, {"8", layer}, {"10", x}, {"20", y}, {"30", "0.0"}});
  }
  return text + Groups({{"0", "SEQEND"}});
}

// Sixteen lines, put after the entity under test in many cases. If that entity reads on past its
// own end, this LINE is missing or changed in the result. Its height of 9 also shows that Z is
// taken from groups 30 and 31 and not just left at 0.
const std::string kLine = Groups({{"0", "LINE"},
                                  {"8", "B"},
                                  {"10", "7"},
                                  {"20", "8"},
                                  {"30", "9"},
                                  {"11", "5"},
                                  {"21", "6"},
                                  {"31", "9"}});
const std::string kLineDescribed = "L 0 B: (7 8 9) (5 6 9)";

// With a count of 0 the entity has no vertices, so its description shows just the closed flag. Bit
// 1 decides: 9 is 8 + 1 and closes, 8 does not. Leading blanks are accepted and "$3" closes too,
// while "-1", an empty value and a missing group 70 leave the polyline open.
std::string LwPolylineFlags(std::string_view flags) {
  return Groups({{"0", "LWPOLYLINE"}, {"8", "F"}, {"90", "0"}, {"70", flags}});
}

const char* const kGroupCodeError5 =
    "Fehler in Zeile 5: Gruppennummer ist keine positive ganze Zahl.";

INSTANTIATE_TEST_SUITE_P(
    Rules, Extraction,
    ::testing::Values(
        ExtractCase{"SmallestFile",
                    kSmallestFile,
                    TExtractOutcome::Done,
                    {"L 0 A: (1 2 0) (3 4 0)"},
                    18},
        ExtractCase{"SmallestFileInverted",
                    kSmallestFile,
                    TExtractOutcome::Done,
                    {"L 0 A: (3 4 0) (1 2 0)"},
                    18,
                    true},
        ExtractCase{"SmallestFileWithCrLf",
                    WithCrLf(kSmallestFile),
                    TExtractOutcome::Done,
                    {"L 0 A: (1 2 0) (3 4 0)"},
                    18},
        ExtractCase{"TwoPolylinesInverted",
                    InEntities(Polyline("A", "0", {{"1", "1"}, {"2", "2"}, {"3", "3"}}) +
                               Polyline("A", "1", {{"4", "4"}, {"5", "5"}})),
                    TExtractOutcome::Done,
                    {"P 0 A: (3 3 0) (2 2 0) (1 1 0)", "P 1 A: (5 5 0) (4 4 0)"},
                    std::nullopt,
                    true},
        ExtractCase{
            "NoLineEntitiesInverted",
            InEntities(Groups({{"0", "CIRCLE"}, {"10", "1"}, {"20", "2"}, {"40", "3"}})),
            TExtractOutcome::Done,
            {},
            std::nullopt,
            true},
        // Z comes from group 30, without it the POLYLINE's elevation (its
        // own group 30); a VERTEX without group 10 repeats the X read before it.
        ExtractCase{"VertexCoordinates",
                    InEntities(Groups({{"0", "POLYLINE"},
                                       {"8", "A"},
                                       {"10", "0"},
                                       {"20", "0"},
                                       {"30", "99"},
                                       {"0", "VERTEX"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"30", "3"},
                                       {"0", "VERTEX"},
                                       {"10", "4"},
                                       {"20", "5"},
                                       {"0", "VERTEX"},
                                       {"20", "6"},
                                       {"30", "7"},
                                       {"42", "0.5"},
                                       {"0", "SEQEND"}})),
                    TExtractOutcome::Done,
                    {"P 0 A: (1 2 3) (4 5 99) (4 6 7)"}},
        ExtractCase{
            "PolylineDirectlyFollowedBySeqend",
            InEntities(Groups({{"0", "POLYLINE"}, {"8", "A"}, {"70", "1"}, {"0", "SEQEND"}}) +
                       kLine),
            TExtractOutcome::Done,
            {"P 1 A:", kLineDescribed}},
        ExtractCase{
            "ClosedFlags",
            InEntities(LwPolylineFlags("1") + LwPolylineFlags("9") + LwPolylineFlags("     1") +
                       LwPolylineFlags("$3") + LwPolylineFlags("0") + LwPolylineFlags("8") +
                       LwPolylineFlags("-1") + LwPolylineFlags("") +
                       Groups({{"0", "LWPOLYLINE"}, {"8", "F"}, {"90", "0"}})),
            TExtractOutcome::Done,
            {"LW 1 F:", "LW 1 F:", "LW 1 F:", "LW 1 F:", "LW 0 F:", "LW 0 F:", "LW 0 F:",
             "LW 0 F:", "LW 0 F:"}},
        ExtractCase{"LwPolylineVerticesBackToBack",
                    InEntities(Groups({{"0", "LWPOLYLINE"},
                                       {"8", "A"},
                                       {"90", "4"},
                                       {"70", "1"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"10", "3"},
                                       {"20", "4"},
                                       {"10", "5"},
                                       {"20", "6"},
                                       {"10", "7"},
                                       {"20", "8"}}) +
                               kLine),
                    TExtractOutcome::Done,
                    {"LW 1 A: (1 2 0) (3 4 0) (5 6 0) (7 8 0)", kLineDescribed}},
        ExtractCase{"LwPolylineBulgesAndWidths",
                    InEntities(Groups({{"0", "LWPOLYLINE"},
                                       {"8", "A"},
                                       {"90", "3"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"42", "0.5"},
                                       {"10", "3"},
                                       {"20", "4"},
                                       {"40", "1"},
                                       {"41", "2"},
                                       {"42", "1"},
                                       {"10", "5"},
                                       {"20", "6"},
                                       {"42", "0"}})),
                    TExtractOutcome::Done,
                    {"LW 0 A: (1 2 0) (3 4 0) (5 6 0)"}},
        ExtractCase{
            "LwPolylineCountZeroInverted",
            InEntities(Groups(
                {{"0", "LWPOLYLINE"}, {"8", "A"}, {"90", "0"}, {"10", "1"}, {"20", "2"}})),
            TExtractOutcome::Done,
            {"LW 0 A:"},
            std::nullopt,
            true},
        ExtractCase{
            "LwPolylineWithoutCount",
            InEntities(Groups({{"0", "LWPOLYLINE"}, {"8", "A"}, {"10", "1"}, {"20", "2"}})),
            TExtractOutcome::Done,
            {"LW 0 A:"}},
        ExtractCase{"LwPolylineGroup30AfterGroup10",
                    InEntities(Groups({{"0", "LWPOLYLINE"},
                                       {"8", "A"},
                                       {"90", "2"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"10", "3"},
                                       {"30", "4"}})),
                    TExtractOutcome::LwPolylineError,
                    {},
                    18,
                    false,
                    {"Line 18 Error in LWPOLYLINE. GC 20 expected."}},
        ExtractCase{"LwPolylineMalformedCodeAfterGroup10",
                    Groups({{"0", "SECTION"},
                            {"2", "ENTITIES"},
                            {"0", "LWPOLYLINE"},
                            {"90", "1"},
                            {"10", "1"}}) +
                        "2x\n20\n2\n",
                    TExtractOutcome::LwPolylineError,
                    {},
                    11,
                    false,
                    {"Line 11 Error in LWPOLYLINE. GC 20 expected."},
                    {"Fehler in Zeile 11: Gruppennummer ist keine positive ganze Zahl."}},
        ExtractCase{"LayerValueKeepsBlanksAndLastOneCounts",
                    InEntities(Groups({{"0", "LINE"},
                                       {"8", "X"},
                                       {"8", " A "},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"11", "3"},
                                       {"21", "4"}}) +
                               Groups({{"0", "LINE"},
                                       {"8", "X"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"8", "late"},
                                       {"11", "3"},
                                       {"21", "4"}})),
                    TExtractOutcome::Done,
                    {"L 0  A : (1 2 0) (3 4 0)", "L 0 late: (1 2 0) (3 4 0)"}},
        // A LINE's groups in any order, as AutoCAD 2.x wrote them (both X
        // values first) or shuffled; of each coordinate the first counts.
        ExtractCase{"LineGroupsOfAutoCad2",
                    InEntities(Groups({{"0", "LINE"},
                                       {"8", "A"},
                                       {"10", "1"},
                                       {"11", "3"},
                                       {"20", "2"},
                                       {"21", "4"},
                                       {"30", "0"},
                                       {"31", "0"}})),
                    TExtractOutcome::Done,
                    {"L 0 A: (1 2 0) (3 4 0)"}},
        ExtractCase{"LineGroupsOfAutoCad2Inverted",
                    InEntities(Groups({{"0", "LINE"},
                                       {"8", "A"},
                                       {"10", "1"},
                                       {"11", "3"},
                                       {"20", "2"},
                                       {"21", "4"}})),
                    TExtractOutcome::Done,
                    {"L 0 A: (3 4 0) (1 2 0)"},
                    std::nullopt,
                    true},
        ExtractCase{"LineGroupsShuffled",
                    InEntities(Groups({{"0", "LINE"},
                                       {"21", "4"},
                                       {"11", "3"},
                                       {"8", "A"},
                                       {"20", "2"},
                                       {"62", "5"},
                                       {"10", "1"}})),
                    TExtractOutcome::Done,
                    {"L 0 A: (1 2 0) (3 4 0)"}},
        ExtractCase{"LineFirstOfEachCoordinateCounts",
                    InEntities(Groups({{"0", "LINE"},
                                       {"8", "A"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"10", "9"},
                                       {"11", "3"},
                                       {"21", "4"},
                                       {"20", "9"},
                                       {"11", "9"},
                                       {"21", "9"}})),
                    TExtractOutcome::Done,
                    {"L 0 A: (1 2 0) (3 4 0)"}},
        // Left out only when one of the four is missing, whatever the order.
        ExtractCase{
            "LineWithoutOneCoordinateLeftOut",
            InEntities(
                Groups({{"0", "LINE"}, {"8", "A"}, {"10", "1"}, {"11", "3"}, {"21", "4"}}) +
                Groups({{"0", "LINE"}, {"8", "A"}, {"21", "4"}, {"20", "2"}, {"10", "1"}}) +
                kLine),
            TExtractOutcome::Done,
            {kLineDescribed}},
        ExtractCase{"LineHeightsFromGroups30And31",
                    InEntities(kLine),
                    TExtractOutcome::Done,
                    {kLineDescribed}},
        ExtractCase{"StrayGroupsPassedOver",
                    InEntities(Groups({{"0", "VERTEX"},
                                       {"10", "9"},
                                       {"0", "SEQEND"},
                                       {"0", "EOF"},
                                       {"0", "line"},
                                       {"0", "INSERT"},
                                       {"10", "9"}}) +
                               kLine),
                    TExtractOutcome::Done,
                    {kLineDescribed}},
        ExtractCase{"OnlyFirstEntitiesSectionNotBlocks",
                    Groups({{"0", "SECTION"},
                            {"2", "HEADER"},
                            {"9", "$ACADVER"},
                            {"1", "AC1009"},
                            {"0", "ENDSEC"},
                            {"0", "SECTION"},
                            {"2", "BLOCKS"},
                            {"0", "BLOCK"},
                            {"2", "TREE"}}) +
                        Polyline("T", "0", {{"1", "1"}}) + kLine +
                        Groups({{"0", "ENDBLK"},
                                {"0", "ENDSEC"},
                                {"0", "SECTION"},
                                {"2", "ENTITIES"},
                                {"0", "LINE"},
                                {"8", "A"},
                                {"10", "1"},
                                {"20", "2"},
                                {"11", "3"},
                                {"21", "4"},
                                {"0", "ENDSEC"},
                                {"0", "SECTION"},
                                {"2", "ENTITIES"}}) +
                        kLine + Groups({{"0", "ENDSEC"}, {"0", "EOF"}}),
                    TExtractOutcome::Done,
                    {"L 0 A: (1 2 0) (3 4 0)"}},
        ExtractCase{"MalformedCodeLinePassedOver",
                    Groups({{"0", "SECTION"}, {"2", "ENTITIES"}}) + "\t0\n" + kLine +
                        Groups({{"0", "ENDSEC"}}),
                    TExtractOutcome::Done,
                    {kLineDescribed},
                    23,
                    false,
                    {},
                    {kGroupCodeError5}}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Failures, Extraction,
    ::testing::Values(
        ExtractCase{"EmptyFile", "", TExtractOutcome::NoEntitiesSection, {}, 0},
        ExtractCase{"EofBeforeEntities",
                    Groups({{"0", "SECTION"}, {"2", "HEADER"}, {"0", "ENDSEC"}, {"0", "EOF"}}) +
                        InEntities(kLine),
                    TExtractOutcome::NoEntitiesSection,
                    {},
                    8},
        ExtractCase{
            "EntitiesInLowerCase",
            Groups({{"0", "SECTION"}, {"2", "entities"}}) + kLine + Groups({{"0", "ENDSEC"}}),
            TExtractOutcome::NoEntitiesSection,
            {},
            22},
        ExtractCase{"SectionFollowedByCode5",
                    Groups({{"0", "SECTION"}, {"5", "ENTITIES"}}) + kLine,
                    TExtractOutcome::SectionWithoutName,
                    {},
                    4},
        ExtractCase{
            "EndsInsideEntitiesAfterEof",
            Groups({{"0", "SECTION"}, {"2", "ENTITIES"}}) + kLine + Groups({{"0", "EOF"}}),
            TExtractOutcome::EndedInsideEntities,
            {kLineDescribed},
            22},
        // An entity that the input ends in is not handed over.
        ExtractCase{"EndsInsideAVertex",
                    Groups({{"0", "SECTION"},
                            {"2", "ENTITIES"},
                            {"0", "POLYLINE"},
                            {"0", "VERTEX"},
                            {"10", "1"}}),
                    TExtractOutcome::EndedInsideEntities,
                    {},
                    10},
        ExtractCase{"BinaryDxf",
                    std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + kLine,
                    TExtractOutcome::NotAsciiDxf,
                    {},
                    0},
        ExtractCase{"NulByteInFirstKilobytes",
                    kSmallestFile.substr(0, 30) + std::string(1, '\0') + kSmallestFile,
                    TExtractOutcome::NotAsciiDxf,
                    {},
                    0}),
    [](const auto& test) { return std::string(test.param.name); });

// No entity reads into the next one: it ends at the next group with code 0,
// and that group is examined as the next entity.
INSTANTIATE_TEST_SUITE_P(
    EntityEnds, Extraction,
    ::testing::Values(
        ExtractCase{"LwPolylineCountLargerThanItsVertices",
                    InEntities(Groups({{"0", "LWPOLYLINE"},
                                       {"8", "A"},
                                       {"90", "3"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"10", "3"},
                                       {"20", "4"}}) +
                               kLine),
                    TExtractOutcome::Done,
                    {"LW 0 A: (1 2 0) (3 4 0)", kLineDescribed}},
        ExtractCase{"LwPolylineWithoutPoints",
                    InEntities(Groups({{"0", "LWPOLYLINE"}, {"8", "A"}, {"90", "2"}}) + kLine),
                    TExtractOutcome::Done,
                    {"LW 0 A:", kLineDescribed}},
        ExtractCase{
            "LineWithoutEndPoint",
            InEntities(Groups({{"0", "LINE"}, {"8", "A"}, {"10", "1"}, {"20", "2"}}) + kLine),
            TExtractOutcome::Done,
            {kLineDescribed}},
        ExtractCase{"LineWithoutPoints",
                    InEntities(Groups({{"0", "LINE"}, {"8", "A"}}) + kLine),
                    TExtractOutcome::Done,
                    {kLineDescribed}},
        ExtractCase{"PolylineWithoutSeqend",
                    InEntities(Groups({{"0", "POLYLINE"},
                                       {"8", "A"},
                                       {"0", "VERTEX"},
                                       {"10", "1"},
                                       {"20", "2"},
                                       {"0", "VERTEX"},
                                       {"10", "3"},
                                       {"20", "4"}}) +
                               kLine),
                    TExtractOutcome::Done,
                    {"P 0 A: (1 2 0) (3 4 0)", kLineDescribed}},
        ExtractCase{"PolylineWithoutVertexOrSeqend",
                    InEntities(Groups({{"0", "POLYLINE"}, {"8", "A"}, {"70", "1"}}) + kLine),
                    TExtractOutcome::Done,
                    {"P 1 A:", kLineDescribed}},
        ExtractCase{
            "EntityEndsAtEndsec",
            InEntities(Groups(
                {{"0", "POLYLINE"}, {"8", "A"}, {"0", "VERTEX"}, {"10", "1"}, {"20", "2"}})) +
                kLine,
            TExtractOutcome::Done,
            {"P 0 A: (1 2 0)"},
            16}),
    [](const auto& test) { return std::string(test.param.name); });

// A LINE lacking any of its four coordinates is counted as left out, one
// lacking a Z is taken; in a block, each copy counts.
TEST(ReadEntities, CountsTheLinesWithoutTheirCoordinates) {
  struct TLineCase {
    // The code of the one group taken out of the complete LINE.
    const char* Lacking;
    // Entities expected from this LINE alone; the kLine after it adds one more.
    std::size_t Taken;
    // 0 for a missing Z: the expected counts then hold an explicit zero, which has to equal counts
    // in which nothing was left out.
    std::int32_t LeftOut;
  };
  const TLineCase cases[] = {{"10", 0, 1}, {"20", 0, 1}, {"11", 0, 1},
                             {"21", 0, 1}, {"30", 1, 0}, {"31", 1, 0}};
  // A complete LINE. Each pass drops one of its six groups, so that a difference in the result
  // comes from that group alone.
  const testing::Group line[] = {{"10", "1"}, {"20", "2"}, {"30", "0"},
                                 {"11", "3"}, {"21", "4"}, {"31", "0"}};
  for (const TLineCase& c : cases) {
    std::string body = Groups({{"0", "LINE"}, {"8", "A"}});
    for (const testing::Group& group : line)
      if (group.first != c.Lacking) body += Groups({group});
    // The text is kept in a variable that outlives the reader, so the test does not depend on
    // whether FromBytes copies the bytes.
    const std::string dxf = InEntities(body + kLine);
    TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
    TRecordingHost host;
    TPolylines polylines;
    const TExtractResult result = ReadEntities(input, polylines, false, host);
    ASSERT_TRUE(result) << c.Lacking;
    EXPECT_EQ(polylines.size(), c.Taken + 1) << c.Lacking;
    EXPECT_EQ(result.NotConverted,
              (TEntityCounts{{TEntityKind::LineWithoutCoordinates, c.LeftOut}}))
        << c.Lacking;
  }

  // Block B holds a LINE of which only the start's X is given. The INSERT places the block in
  // three columns (70) that are 10 apart (44), so the one incomplete LINE is left out three times.
  const std::string dxf =
      Groups({{"0", "SECTION"},
              {"2", "BLOCKS"},
              {"0", "BLOCK"},
              {"2", "B"},
              {"0", "LINE"},
              {"10", "1"},
              {"0", "ENDBLK"},
              {"0", "ENDSEC"}}) +
      InEntities(Groups(
          {{"0", "INSERT"}, {"2", "B"}, {"10", "0"}, {"20", "0"}, {"70", "3"}, {"44", "10"}}));
  TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
  TRecordingHost host;
  TPolylines polylines;
  // Blocks has to be on: otherwise the INSERT itself would be counted as not converted, in place
  // of the LINE in its copies.
  const TExtractResult result = ReadEntities(input, polylines, {.Blocks = true}, host);
  ASSERT_TRUE(result);
  EXPECT_TRUE(polylines.empty());
  EXPECT_EQ(result.NotConverted, (TEntityCounts{{TEntityKind::LineWithoutCoordinates, 3}}));
}

// An entity without the groups of its position (10 and 20) is placed
// nowhere, neither at 0/0 nor at the last point read: it is left out and
// counted by its kind, with the line where the first such one begins.
TEST(ReadEntities, LeavesOutWhatLacksItsPosition) {
  struct TCase {
    const char* Name;
    std::string Groups;  // the entity's, after its "0" group
    // What the entity is counted as: a kind of its own for the missing position, apart from the
    // kind that stands for an entity not asked for.
    TEntityKind Kind;
  };
  // Defines the block B for the last case, with kLine in it. If the INSERT without its Y were
  // placed after all, a second LINE would appear in the result. The section stands in front of
  // every case, so the expected line number is the same for all of them.
  const std::string block = Groups({{"0", "SECTION"},
                                    {"2", "BLOCKS"},
                                    {"0", "BLOCK"},
                                    {"2", "B"},
                                    {"10", "0"},
                                    {"20", "0"}})
                                .append(kLine)
                                .append(Groups({{"0", "ENDBLK"}, {"0", "ENDSEC"}}));
  // The entries lack 10, 20 or both. The ELLIPSE also has 11 and 21, which give its axis and must
  // not stand in for its centre. The ATTRIB and the SEQEND after the first INSERT belong to it and
  // are not counted on their own.
  const TCase cases[] = {
      {"POINT without 20", Groups({{"0", "POINT"}, {"10", "5"}}),
       TEntityKind::PointWithoutPosition},
      {"POINT without 10", Groups({{"0", "POINT"}, {"20", "5"}, {"30", "1"}}),
       TEntityKind::PointWithoutPosition},
      {"TEXT without 10", Groups({{"0", "TEXT"}, {"20", "5"}, {"1", "A"}}),
       TEntityKind::TextWithoutPosition},
      {"TEXT without 20", Groups({{"0", "TEXT"}, {"10", "5"}, {"1", "A"}}),
       TEntityKind::TextWithoutPosition},
      {"MTEXT", Groups({{"0", "MTEXT"}, {"1", "A"}}), TEntityKind::MTextWithoutPosition},
      {"ARC", Groups({{"0", "ARC"}, {"40", "1"}, {"50", "0"}, {"51", "90"}}),
       TEntityKind::ArcWithoutCentre},
      {"CIRCLE", Groups({{"0", "CIRCLE"}, {"10", "5"}, {"40", "1"}}),
       TEntityKind::CircleWithoutCentre},
      {"ELLIPSE",
       Groups({{"0", "ELLIPSE"}, {"20", "5"}, {"11", "2"}, {"21", "0"}, {"40", "0.5"}}),
       TEntityKind::EllipseWithoutCentre},
      {"INSERT with attributes",
       Groups({{"0", "INSERT"},
               {"2", "P"},
               {"66", "1"},
               {"0", "ATTRIB"},
               {"2", "PNR"},
               {"1", "17"},
               {"0", "SEQEND"}}),
       TEntityKind::InsertWithoutPosition},
      {"INSERT of a block", Groups({{"0", "INSERT"}, {"2", "B"}, {"10", "100"}}),
       TEntityKind::InsertWithoutPosition},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Two of the kind, around a LINE whose points they must not take.
    const std::string dxf = block + InEntities(c.Groups + kLine + c.Groups);
    TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
    TRecordingHost host;
    TPolylines polylines;
    // All four options are on, so these kinds are wanted and the count comes from the missing
    // position. With its option off, a TEXT or an INSERT would be counted under its plain kind
    // instead.
    const TExtractResult result =
        ReadEntities(input, polylines,
                     {.Curves = true, .Blocks = true, .Points = true, .Texts = true}, host);
    ASSERT_TRUE(result);
    // The LINE must come out with its own points, and neither the entity in front of it nor the
    // one behind it may add anything.
    EXPECT_EQ(Describe(polylines), (std::vector<std::string>{kLineDescribed}));
    EXPECT_EQ(result.NotConverted, (TEntityCounts{{c.Kind, 2}}));
    // The BLOCKS section's 32 lines, then "0", "SECTION", "2", "ENTITIES",
    // "0" and the kind's name.
    EXPECT_EQ(result.NotConvertedLines[c.Kind], 38);
  }
}

// Kinds without line work are counted by their DXF name; the ATTRIBs and
// SEQEND that follow an INSERT, and a VIEWPORT, are no entities of their own.
TEST(ReadEntities, CountsTheKindsWithoutLineWork) {
  // The twelve entities have the same few groups, since the reader is to tell them apart by name.
  // MTEXT comes twice, so its count has to add up to 2 and is more than a mark that the kind
  // occurred.
  std::string body;
  for (const char* name : {"TEXT", "MTEXT", "MTEXT", "HATCH", "SOLID", "3DFACE", "DIMENSION",
                           "MESH", "VIEWPORT", "LEADER", "3DSOLID", "WIPEOUT"})
    body += Groups({{"0", name}, {"8", "A"}, {"10", "1"}, {"20", "2"}});
  // Group 66 announces attributes: the ATTRIB and the SEQEND go with the INSERT, and together they
  // count as 1. Block P is not defined in this drawing, which does not matter while blocks are
  // off.
  body += Groups({{"0", "INSERT"},
                  {"66", "1"},
                  {"2", "P"},
                  {"10", "1"},
                  {"20", "2"},
                  {"0", "ATTRIB"},
                  {"2", "PNR"},
                  {"1", "7"},
                  {"0", "SEQEND"}});
  const std::string dxf = InEntities(body + kLine);
  TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
  TRecordingHost host;
  TPolylines polylines;
  const TExtractResult result = ReadEntities(input, polylines, false, host);
  ASSERT_TRUE(result);
  EXPECT_EQ(polylines.size(), 1u);
  // The counts are compared as a whole, so anything counted for the VIEWPORT, the ATTRIB or the
  // SEQEND on top of these eleven kinds would make them unequal.
  EXPECT_EQ(result.NotConverted, (TEntityCounts{{TEntityKind::Text, 1},
                                                {TEntityKind::MText, 2},
                                                {TEntityKind::Hatch, 1},
                                                {TEntityKind::Solid, 1},
                                                {TEntityKind::Face3d, 1},
                                                {TEntityKind::Dimension, 1},
                                                {TEntityKind::Mesh, 1},
                                                {TEntityKind::Leader, 1},
                                                {TEntityKind::Solid3d, 1},
                                                {TEntityKind::Wipeout, 1},
                                                {TEntityKind::Insert, 1}}));
}

// A layout's title block and frame lie at the sheet's coordinates: every
// kind of the drawing's own entities with group 67 set to 1 is left out,
// among entities in model space (67 absent or 0), whatever is asked for.
TEST(ReadEntities, LeavesOutWhatIsDrawnInPaperSpace) {
  // Inserted twice below with 67 set to 1. The LINE in it has no 67 of its own, so it stays out
  // only because the INSERTs that would place it are left out.
  const std::string sheet = Groups({{"0", "BLOCK"},
                                    {"2", "B"},
                                    {"10", "0"},
                                    {"20", "0"},
                                    {"0", "LINE"},
                                    {"8", "0"},
                                    {"10", "1"},
                                    {"20", "1"},
                                    {"11", "2"},
                                    {"21", "2"},
                                    {"0", "ENDBLK"}});
  std::string body;
  // One set of groups serves all five kinds: two points for the LWPOLYLINE (90 is 2), 11 and 21 as
  // the LINE's end, 40 as the CIRCLE's radius, 1 as the TEXT's content. Each of these entities
  // thus has its position, and none can be missing from the result for lack of one.
  for (const char* name : {"LINE", "LWPOLYLINE", "POINT", "CIRCLE", "TEXT"})
    body += Groups({{"0", name},
                    {"67", "1"},
                    {"8", "FRAME"},
                    {"90", "2"},
                    {"10", "1"},
                    {"20", "2"},
                    {"11", "3"},
                    {"21", "4"},
                    {"10", "5"},
                    {"20", "6"},
                    {"40", "1"},
                    {"1", "Title"}});
  body += Groups(
      {{"0", "INSERT"}, {"67", "1"}, {"8", "FRAME"}, {"2", "B"}, {"10", "1"}, {"20", "2"}});
  // This INSERT has attributes. The ATTRIB and the SEQEND carry no 67 themselves and must go with
  // their INSERT, not be taken for entities in model space.
  body += Groups({{"0", "INSERT"},
                  {"67", "1"},
                  {"66", "1"},
                  {"2", "B"},
                  {"10", "1"},
                  {"20", "2"},
                  {"0", "ATTRIB"},
                  {"2", "PNR"},
                  {"1", "7"},
                  {"0", "SEQEND"}});
  // Model space, stated outright: 67 set to 0 must be treated as if the group were absent, as it
  // is in kLine.
  body += Groups({{"0", "LINE"},
                  {"67", "0"},
                  {"8", "B"},
                  {"10", "7"},
                  {"20", "8"},
                  {"11", "5"},
                  {"21", "6"}});
  const std::string dxf = Groups({{"0", "SECTION"}, {"2", "BLOCKS"}}) + sheet +
                          Groups({{"0", "ENDSEC"}}) + InEntities(body + kLine);
  TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
  TRecordingHost host;
  TPolylines polylines;
  const TExtractResult result = ReadEntities(
      input, polylines, {.Curves = true, .Blocks = true, .Points = true, .Texts = true}, host);
  ASSERT_TRUE(result);
  // The LINE with 67 set to 0 and kLine; nothing from layer FRAME and nothing from the block.
  ASSERT_EQ(polylines.size(), 2u);
  for (const TPolyline& line : polylines) {
    EXPECT_EQ(line.Kind, TEntityKind::Line);
    EXPECT_EQ(line.Layer, "B");
  }
  // Entities in paper space are passed over without a count, unlike those left out for want of a
  // position or an option.
  EXPECT_FALSE(result.NotConverted.Any());
}

// A TEXT's insertion point is in its OCS, an MTEXT's in world coordinates
// (AutoCAD's DXF reference); the extrusion (0, 0, -1) turns the OCS's X
// west by the arbitrary axis algorithm, so (-10, 20, -2) is (10, 20, 2).
TEST(ReadEntities, TextsArePointsNamedByTheirPlainText) {
  // The MTEXT has the same extrusion as the TEXT, but its point must stay as it is. Its content
  // comes in two groups, a piece in 3 and the end in 1, which are joined: the font code and the
  // braces fall away and \P turns into a blank, so "Grenz" and "stein\P12" give "Grenzstein 12".
  // In the TEXT, %%d stands for the degree sign.
  const std::string body = Groups({{"0", "TEXT"},
                                   {"8", "T"},
                                   {"10", "-10"},
                                   {"20", "20"},
                                   {"30", "-2"},
                                   {"1", "45%%d"},
                                   {"210", "0"},
                                   {"220", "0"},
                                   {"230", "-1"}}) +
                           Groups({{"0", "MTEXT"},
                                   {"8", "M"},
                                   {"10", "5"},
                                   {"20", "6"},
                                   {"30", "7"},
                                   {"3", "{\\fArial|b1;Grenz}"},
                                   {"1", "stein\\P12"},
                                   {"210", "0"},
                                   {"220", "0"},
                                   {"230", "-1"}});
  const std::string dxf = InEntities(body);
  // The same drawing is read with texts off and on. Off, both are counted under their kinds and
  // nothing is handed over; on, both are handed over and nothing is counted. Each pass needs a new
  // reader, because reading uses the input up.
  for (const bool texts : {false, true}) {
    TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
    TRecordingHost host;
    TPolylines polylines;
    const TExtractResult result = ReadEntities(input, polylines, {.Texts = texts}, host);
    ASSERT_TRUE(result);
    if (!texts) {
      EXPECT_TRUE(polylines.empty());
      EXPECT_EQ(result.NotConverted,
                (TEntityCounts{{TEntityKind::Text, 1}, {TEntityKind::MText, 1}}));
      continue;
    }
    EXPECT_FALSE(result.NotConverted.Any());
    ASSERT_EQ(polylines.size(), 2u);
    struct TExpected {
      TEntityKind Kind;
      const char* Layer;
      TVertex At;
      std::string Name;
    };
    // The degree sign is the two UTF-8 bytes C2 B0. In the TEXT's point X and Z have changed sign
    // and Y has not; the MTEXT's is as read.
    const TExpected expected[] = {{TEntityKind::Text, "T", {10, 20, 2}, "45\xC2\xB0"},
                                  {TEntityKind::MText, "M", {5, 6, 7}, "Grenzstein 12"}};
    for (std::size_t i = 0; i < 2; ++i) {
      const TPolyline& text = polylines[i];
      EXPECT_EQ(text.Kind, expected[i].Kind);
      EXPECT_EQ(text.Layer, expected[i].Layer);
      // A text comes as an entity with a single vertex, its insertion point.
      ASSERT_EQ(text.Vertices.size(), 1u);
      // Compared exactly: with this extrusion the turn only changes signs, so no rounding comes
      // in.
      EXPECT_EQ(text.Vertices[0].X, expected[i].At.X);
      EXPECT_EQ(text.Vertices[0].Y, expected[i].At.Y);
      EXPECT_EQ(text.Vertices[0].Z, expected[i].At.Z);
      ASSERT_EQ(text.Attributes.size(), 1u);
      // The plain text is the second part of the entity's one attribute; the first part is not
      // checked here.
      EXPECT_EQ(text.Attributes[0].second, expected[i].Name);
    }
  }
}

TEST(ReadEntities, EndsWhenTheHostDeclinesToGoOn) {
  const std::string dxf = InEntities("bad\n" + kLine);
  TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
  TRecordingHost host(/*goOnAfterGroupCodeError=*/false);
  TPolylines polylines;
  const TExtractResult result = ReadEntities(input, polylines, false, host);
  EXPECT_EQ(result.Outcome, TExtractOutcome::Stopped);
  EXPECT_EQ(result.LineNumber, 5);
  EXPECT_EQ(host.GroupCodeErrors, std::vector<std::string>{kGroupCodeError5});
  EXPECT_TRUE(polylines.empty());
}

// ReadEntities replaces what the list held: after a first run with two LINEs, a second run into
// the same list leaves one entity, not three. Code that still needs the first drawing has to put
// it elsewhere before the next call.
TEST(ReadEntities, SecondRunHoldsOnlyTheSecondDrawing) {
  TRecordingHost host;
  TPolylines polylines;
  const std::string firstDxf = InEntities(kLine + kLine);
  TTextReader first = TTextReader::FromBytes(firstDxf, "first.dxf");
  ASSERT_TRUE(ReadEntities(first, polylines, false, host));
  // Makes sure that there is something in the list for the second run to replace.
  ASSERT_EQ(polylines.size(), 2u);
  // Malformed on line 3 of the second file too: line numbers start afresh.
  const std::string secondDxf = "999\nignored\nbad\n" + kSmallestFile;
  TTextReader second = TTextReader::FromBytes(secondDxf, "second.dxf");
  ASSERT_TRUE(ReadEntities(second, polylines, false, host));
  EXPECT_EQ(Describe(polylines), std::vector<std::string>{"L 0 A: (1 2 0) (3 4 0)"});
  // The host is shared by both runs and the first drawing has no bad line, so one message is
  // expected in all.
  EXPECT_EQ(host.GroupCodeErrors,
            std::vector<std::string>{
                "Fehler in Zeile 3: Gruppennummer ist keine positive ganze Zahl."});
}

// Lines 1-4 open the section. A POLYLINE on layer A (lines 5-8) with three
// VERTEX entities: one with group 10 on line 12, one with group 20 only (on
// line 18), one without coordinates (VERTEX on line 20); an LWPOLYLINE on
// layer B whose vertices start at lines 30 and 34; a LINE on A whose groups
// 10 and 11 have their values on lines 42 and 46; a LINE in the order of
// AutoCAD 2.x (10, 11, 20, 21) whose groups 10 and 11 have their values on
// lines 54 and 56.
const std::string kLocatedDrawing = InEntities(Groups(
    {{"0", "POLYLINE"}, {"8", "A"},    {"0", "VERTEX"}, {"10", "1"},     {"20", "2"},
     {"0", "VERTEX"},   {"20", "3"},   {"0", "VERTEX"}, {"0", "SEQEND"}, {"0", "LWPOLYLINE"},
     {"8", "B"},        {"90", "2"},   {"10", "5"},     {"20", "6"},     {"10", "7"},
     {"20", "8"},       {"0", "LINE"}, {"8", "A"},      {"10", "9"},     {"20", "10"},
     {"11", "11"},      {"21", "12"},  {"0", "LINE"},   {"8", "A"},      {"10", "13"},
     {"11", "15"},      {"20", "14"},  {"21", "16"}}));

// A chord over an angle a strays from a circle of radius 1 by 1 - cos(a/2). A full circle in two
// chords strays by 1, too much for 0.6; in three, by 1 - cos(60 degrees) = 0.5. A half circle
// takes two chords (about 0.29 each), a quarter circle one. The object is at namespace scope
// because the cases keep its address, which must stay valid while the tests run.
const TFixedCurveTolerance kCoarse(0.6);

// Lines 5-24: an LWPOLYLINE of three vertices at lines 12, 18, 22 whose
// first segment bulges into a half circle of radius 1: two chords within
// 0.6. Lines 25-42: a closed one of two vertices at lines 34 and 38, its
// segment back to the start bulged likewise.
const std::string kBulgedDrawing = InEntities(Groups({{"0", "LWPOLYLINE"},
                                                      {"8", "A"},
                                                      {"90", "3"},
                                                      {"10", "0"},
                                                      {"20", "0"},
                                                      {"42", "1"},
                                                      {"10", "2"},
                                                      {"20", "0"},
                                                      {"10", "2"},
                                                      {"20", "2"},
                                                      {"0", "LWPOLYLINE"},
                                                      {"8", "A"},
                                                      {"90", "2"},
                                                      {"70", "1"},
                                                      {"10", "0"},
                                                      {"20", "0"},
                                                      {"10", "2"},
                                                      {"20", "0"},
                                                      {"42", "1"}}));

// A CIRCLE of radius 1 (its 10 on line 10): three chords within 0.6; an ARC
// of a quarter circle whose centre comes after its angles (its 10 on line
// 26): one chord.
const std::string kCurvedDrawing = InEntities(Groups({{"0", "CIRCLE"},
                                                      {"8", "A"},
                                                      {"10", "5"},
                                                      {"20", "5"},
                                                      {"40", "1"},
                                                      {"0", "ARC"},
                                                      {"8", "A"},
                                                      {"40", "1"},
                                                      {"50", "0"},
                                                      {"51", "90"},
                                                      {"10", "7"},
                                                      {"20", "7"}}));

// Block B holds a LINE whose 10 and 11 are on lines 18 and 22; the INSERT
// places it twice (two columns), then a LINE of the drawing follows with
// its 10 and 11 on lines 52 and 56.
const std::string kInsertingDrawing = Groups({{"0", "SECTION"},
                                              {"2", "BLOCKS"},
                                              {"0", "BLOCK"},
                                              {"2", "B"},
                                              {"10", "0"},
                                              {"20", "0"},
                                              {"0", "LINE"},
                                              {"8", "0"},
                                              {"10", "1"},
                                              {"20", "1"},
                                              {"11", "2"},
                                              {"21", "2"},
                                              {"0", "ENDBLK"},
                                              {"0", "ENDSEC"}}) +
                                      InEntities(Groups({{"0", "INSERT"},
                                                         {"8", "A"},
                                                         {"2", "B"},
                                                         {"10", "100"},
                                                         {"20", "0"},
                                                         {"70", "2"},
                                                         {"44", "10"},
                                                         {"0", "LINE"},
                                                         {"8", "A"},
                                                         {"10", "5"},
                                                         {"20", "5"},
                                                         {"11", "6"},
                                                         {"21", "6"}}));

struct LinesCase {
  const char* name;
  // A reference, not a copy, so the string has to outlive the case: the drawings used are
  // constants at namespace scope, and a temporary would be gone before the test runs.
  const std::string& dxf;
  // {} stands for the defaults: vertices as given, curves and blocks off.
  TReadOptions options;
  std::vector<std::vector<std::int32_t>> lines;  // of each entity handed over
};

class VertexLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(VertexLines, LocateEachVertexInTheDrawing) {
  const LinesCase& c = GetParam();
  TTextReader input = TTextReader::FromBytes(c.dxf, "in.dxf");
  TRecordingHost host;
  TPolylines polylines;
  ASSERT_TRUE(ReadEntities(input, polylines, c.options, host));
  std::vector<std::vector<std::int32_t>> lines;
  for (const TPolyline& entity : polylines) {
    // Lines runs parallel to Vertices: the number at an index belongs to the vertex at that index.
    // Code that adds, drops or reverses vertices has to do the same to Lines.
    EXPECT_EQ(entity.Lines.size(), entity.Vertices.size());
    // Compares addresses, not contents: the view refers to the entity's own array, so it can be
    // used only while the entity keeps that array.
    EXPECT_EQ(ViewOf(entity).Lines.data(), entity.Lines.data());
    lines.push_back(entity.Lines);
  }
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, VertexLines,
    ::testing::Values(
        LinesCase{"AsGiven", kLocatedDrawing, {}, {{12, 18, 20}, {30, 34}, {42, 46}, {54, 56}}},
        LinesCase{"Inverted",
                  kLocatedDrawing,
                  {.InvertVertices = true},
                  {{20, 18, 12}, {34, 30}, {46, 42}, {56, 54}}},
        LinesCase{"BulgesAsChords", kBulgedDrawing, {}, {{12, 18, 22}, {34, 38}}},
        LinesCase{"BulgedSegmentsAtTheirStartVertex",
                  kBulgedDrawing,
                  {.Curves = true, .Tolerance = &kCoarse},
                  {{12, 12, 18, 22}, {34, 38, 38}}},
        LinesCase{"BulgedAndInverted",
                  kBulgedDrawing,
                  {.InvertVertices = true, .Curves = true, .Tolerance = &kCoarse},
                  {{22, 18, 12, 12}, {38, 38, 34}}},
        LinesCase{"CurvesAtTheirFirstCoordinate",
                  kCurvedDrawing,
                  {.Curves = true, .Tolerance = &kCoarse},
                  {{10, 10, 10}, {26, 26}}},
        LinesCase{"BlockCopiesAtTheBlockDefinition",
                  kInsertingDrawing,
                  {.Blocks = true},
                  {{18, 22}, {18, 22}, {52, 56}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vectrail
