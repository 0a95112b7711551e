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
  EXPECT_EQ(ReadyStatus(0, 0, 0, {}, NotConvertedKinds(GetParam().counts)),
            "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted" + GetParam().text + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, NotConvertedText,
    ::testing::Values(
        NotConvertedCase{"Nothing", {}, ""},
        NotConvertedCase{"SplinesAndInserts",
                         {.Splines = 45, .Inserts = 12},
                         "; not converted: 45 SPLINEs, 12 INSERTs"},
        NotConvertedCase{
            "OneOfAKind", {.Circles = 1, .Meshes = 1}, "; not converted: 1 CIRCLE, 1 mesh"},
        NotConvertedCase{"Every",
                         {.Arcs = 1,
                          .Circles = 2,
                          .Ellipses = 3,
                          .Splines = 4,
                          .Inserts = 5,
                          .Points = 6,
                          .Meshes = 7,
                          .LinesWithoutCoordinates = 8},
                         "; not converted: 1 ARC, 2 CIRCLEs, 3 ELLIPSEs, 4 SPLINEs, "
                         "5 INSERTs, 6 POINTs, 7 meshes, 8 LINEs without their coordinates"},
        NotConvertedCase{"OneLineWithoutCoordinates",
                         {.LinesWithoutCoordinates = 1},
                         "; not converted: 1 LINE without its coordinates"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vectrail
