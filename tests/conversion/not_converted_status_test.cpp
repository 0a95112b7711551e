/*
 * Checks the tail of the ready status that tells which entities were left out. Each test builds
 * counts by kind, turns them into tallies with KindTallies and compares the whole sentence from
 * ReadyStatus, so wording, order, plurals and the closing full stop are all pinned. The
 * parameterised cases pass counts alone; the last test adds the lines at which entities were
 * noted.
 */
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion_status.h"

namespace vectrail {
namespace {

struct NotConvertedCase {
  const char* name;
  TEntityCounts counts;
  std::string text;
};

class NotConvertedText : public ::testing::TestWithParam<NotConvertedCase> {};

TEST_P(NotConvertedText, NamesEachKindLeftOutInOrder) {
  // The converted counts stay at zero and the fourth argument empty, so only the tallies vary the
  // sentence. The case's text goes between "converted" and the full stop, and must therefore bring
  // its own leading "; ".
  EXPECT_EQ(ReadyStatus(0, 0, 0, {}, KindTallies(GetParam().counts)),
            "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted" + GetParam().text + ".");
}

// The order of the text is fixed and does not follow the initialisers: Hatch is given first below,
// yet "1 mesh" and the texts precede "2 HATCHes". A count of 1 takes the singular, as in "1 mesh"
// against "7 meshes". The case names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Counts, NotConvertedText,
    ::testing::Values(NotConvertedCase{"Nothing", {}, ""},
                      NotConvertedCase{"SplinesAndInserts",
                                       {{TEntityKind::Spline, 45}, {TEntityKind::Insert, 12}},
                                       "; not converted: 45 SPLINEs, 12 INSERTs"},
                      NotConvertedCase{"OneOfAKind",
                                       {{TEntityKind::Circle, 1}, {TEntityKind::Mesh, 1}},
                                       "; not converted: 1 CIRCLE, 1 mesh"},
                      NotConvertedCase{
                          "Every",
                          {{TEntityKind::Arc, 1},
                           {TEntityKind::Circle, 2},
                           {TEntityKind::Ellipse, 3},
                           {TEntityKind::Spline, 4},
                           {TEntityKind::Insert, 5},
                           {TEntityKind::Point, 6},
                           {TEntityKind::Mesh, 7},
                           {TEntityKind::LineWithoutCoordinates, 8}},
                          "; not converted: 1 ARC, 2 CIRCLEs, 3 ELLIPSEs, 4 SPLINEs, "
                          "5 INSERTs, 6 POINTs, 7 meshes, 8 LINEs without their coordinates"},
                      NotConvertedCase{"TextsAfterMeshesThenKindsWithoutLineWork",
                                       {{TEntityKind::Hatch, 2},
                                        {TEntityKind::Face3d, 1},
                                        {TEntityKind::Text, 4},
                                        {TEntityKind::Mesh, 1},
                                        {TEntityKind::MText, 1},
                                        {TEntityKind::Dimension, 3}},
                                       "; not converted: 1 mesh, 4 TEXTs, 1 MTEXT, 2 HATCHes, "
                                       "1 3DFACE, 3 DIMENSIONs"},
                      NotConvertedCase{"OneLineWithoutCoordinates",
                                       {{TEntityKind::LineWithoutCoordinates, 1}},
                                       "; not converted: 1 LINE without its coordinates"}),
    [](const auto& test) { return std::string(test.param.name); });

// What lacks its position is named with the line of the first one.
TEST(NotConvertedText, NamesTheLineOfTheFirstWithoutItsPosition) {
  TEntityLines lines;
  // Two notes of one kind, 12 and then 40: the text must keep 12.
  lines.Note(TEntityKind::TextWithoutPosition, 12);
  lines.Note(TEntityKind::TextWithoutPosition, 40);
  lines.Note(TEntityKind::InsertWithoutPosition, 7);
  lines.Note(TEntityKind::LineWithoutCoordinates, 3);
  const TEntityCounts counts{{TEntityKind::Arc, 2},
                             {TEntityKind::LineWithoutCoordinates, 1},
                             {TEntityKind::InsertWithoutPosition, 1},
                             {TEntityKind::TextWithoutPosition, 2}};
  EXPECT_EQ(ReadyStatus(0, 0, 0, {}, KindTallies(counts, lines)),
            "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 2 ARCs, 1 LINE "
            "without its coordinates (line 3), 1 INSERT without its position (line 7), 2 TEXTs "
            "without their position (the first at line 12).");
}

}  // namespace
}  // namespace vectrail
