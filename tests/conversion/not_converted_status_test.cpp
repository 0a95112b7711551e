#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion_status.h"

namespace vectrail {
namespace {

struct NotConvertedCase {
  const char* name;
  TNotConverted counts;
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
                         {1, 2, 3, 4, 5, 6, 7},
                         "; not converted: 1 ARC, 2 CIRCLEs, 3 ELLIPSEs, 4 SPLINEs, "
                         "5 INSERTs, 6 POINTs, 7 meshes"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vectrail
