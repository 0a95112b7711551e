/*
 * Feeds DXF text held in memory through TTextReader into TGroupReader and compares status, code,
 * value and line number with what was worked out by hand. One table varies a single code line
 * behind a good group; another steps through short inputs, among them ones that break off early.
 * The remaining tests use hosts that decline to go on, count advances or ask to stop, which pins
 * down when the reader calls back. A malformed code line uses up one line instead of two, so the
 * pairing of all later lines depends on it.
 */
#include "dxf/group_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf_test_support.h"
#include "support/recording_host.h"

namespace vectrail {
namespace {

using testing::TRecordingHost;

struct CodeLineCase {
  std::string line;
  std::int32_t code;  // TItem::kMalformedCode: the line is malformed
};

void PrintTo(const CodeLineCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class GroupCodeLine : public ::testing::TestWithParam<CodeLineCase> {};

TEST_P(GroupCodeLine, IsConvertedOrReportedWithItsLineNumber) {
  const CodeLineCase& c = GetParam();
  const std::string dxf = "0\nSECTION\n" + c.line + "\nVALUE\n";
  TTextReader input = TTextReader::FromBytes(dxf, "in.dxf");
  TRecordingHost host;
  TGroupReader reader(input, host);
  ASSERT_EQ(reader.ReadGroup(), TGroupStatus::Read);
  ASSERT_EQ(reader.ReadGroup(), TGroupStatus::Read);
  EXPECT_EQ(reader.CurrentGroup().Code, c.code);
  if (c.code == TItem::kMalformedCode) {
    EXPECT_EQ(host.GroupCodeErrors,
              std::vector<std::string>{
                  "Fehler in Zeile 3: Gruppennummer ist keine positive ganze Zahl."});
    EXPECT_EQ(reader.CurrentGroup().Value, "SECTION");  // the last good group's
    // Still 3: no value line is read after a malformed code, so "VALUE" would be taken as the next
    // code.
    EXPECT_EQ(reader.LineNumber(), 3);
  } else {
    EXPECT_TRUE(host.GroupCodeErrors.empty());
    EXPECT_EQ(reader.CurrentGroup().Value, "VALUE");
    EXPECT_EQ(reader.LineNumber(), 4);
  }
}

// A leading $, x or 0X marks hexadecimal, so "$1F" gives 16 + 15 = 31. Blanks around the number
// are accepted, tabs are not. 2147483647 is the largest 32-bit code, and one more counts as
// malformed instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupCodeLine,
    ::testing::Values(
        CodeLineCase{"0", 0}, CodeLineCase{"  0", 0}, CodeLineCase{" 10 ", 10},
        CodeLineCase{"007", 7}, CodeLineCase{"+8", 8}, CodeLineCase{"$1F", 31},
        CodeLineCase{"x1F", 31}, CodeLineCase{"0X1f", 31}, CodeLineCase{"999", 999},
        CodeLineCase{"2147483647", 2147483647}, CodeLineCase{"-1", TItem::kMalformedCode},
        CodeLineCase{"1.0", TItem::kMalformedCode}, CodeLineCase{"abc", TItem::kMalformedCode},
        CodeLineCase{"   ", TItem::kMalformedCode}, CodeLineCase{"", TItem::kMalformedCode},
        CodeLineCase{"\t10", TItem::kMalformedCode},
        CodeLineCase{"10\t", TItem::kMalformedCode}, CodeLineCase{"1 0", TItem::kMalformedCode},
        CodeLineCase{"2147483648", TItem::kMalformedCode},
        CodeLineCase{"-$1", TItem::kMalformedCode}, CodeLineCase{"+", TItem::kMalformedCode}));

// What the reader must show after one ReadGroup call. At the end of input, code and value remain
// those of the group before.
struct ReadStep {
  TGroupStatus status;
  std::int32_t code;
  std::string value;
  std::int32_t lineNumber;
};

struct SequenceCase {
  const char* name;
  std::string input;
  std::vector<ReadStep> steps;
  std::vector<std::string> groupCodeErrors;
};

// gtest names the failing case by this instead of a byte dump.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class GroupSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(GroupSequence, ReadsStepByStep) {
  const SequenceCase& c = GetParam();
  TTextReader input = TTextReader::FromBytes(c.input, "in.dxf");
  TRecordingHost host;
  TGroupReader reader(input, host);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const ReadStep& step = c.steps[i];
    // A wrong status ends the test, as the steps after it would no longer line up with the input.
    ASSERT_EQ(reader.ReadGroup(), step.status) << "step " << i;
    EXPECT_EQ(reader.CurrentGroup().Code, step.code) << "step " << i;
    EXPECT_EQ(reader.CurrentGroup().Value, step.value) << "step " << i;
    EXPECT_EQ(reader.LineNumber(), step.lineNumber) << "step " << i;
  }
  // Compared once after all steps, so an extra message or a different order fails as well.
  EXPECT_EQ(host.GroupCodeErrors, c.groupCodeErrors);
}

constexpr auto kRead = TGroupStatus::Read;
constexpr auto kEnd = TGroupStatus::EndOfInput;
constexpr std::int32_t kBad = TItem::kMalformedCode;

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupSequence,
    ::testing::Values(
        SequenceCase{"FirstLineEmpty",
                     "\n2\nHEADER\n",
                     {{kRead, kBad, "", 1}, {kRead, 2, "HEADER", 3}, {kEnd, 2, "HEADER", 3}},
                     {"Fehler in Zeile 1: Gruppennummer ist keine positive ganze Zahl."}},
        // The pairing shifts: the line meant as the value is read as a code.
        SequenceCase{"MalformedLineFiveThen100",
                     "0\nSECTION\n2\nHEADER\nbad\n100\nAcDbEntity\n",
                     {{kRead, 0, "SECTION", 2},
                      {kRead, 2, "HEADER", 4},
                      {kRead, kBad, "HEADER", 5},
                      {kRead, 100, "AcDbEntity", 7}},
                     {"Fehler in Zeile 5: Gruppennummer ist keine positive ganze Zahl."}},
        SequenceCase{"ValueLineKeepsBlanks",
                     "0\nSECTION \n8\n  Stra\xDF"
                     "e \n",
                     {{kRead, 0, "SECTION ", 2},
                      {kRead, 8,
                       "  Stra\xDF"
                       "e ",
                       4}},
                     {}},
        SequenceCase{
            "CrLfLineEnds",
            "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n",
            {{kRead, 0, "SECTION", 2}, {kRead, 2, "ENTITIES", 4}, {kEnd, 2, "ENTITIES", 4}},
            {}},
        SequenceCase{
            "EndsAfterCodeLine",
            "0\nSECTION\n0",
            {{kRead, 0, "SECTION", 2}, {kRead, 0, "", 4}, {kEnd, 0, "", 4}, {kEnd, 0, "", 4}},
            {}},
        SequenceCase{"EmptyInput", "", {{kEnd, 0, "", 0}}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GroupReader, StopsWhenTheHostDeclinesToGoOn) {
  TTextReader input = TTextReader::FromBytes("0\nSECTION\nx\n2\nHEADER\n", "in.dxf");
  TRecordingHost host(/*goOnAfterGroupCodeError=*/false);
  TGroupReader reader(input, host);
  ASSERT_EQ(reader.ReadGroup(), TGroupStatus::Read);
  EXPECT_EQ(reader.ReadGroup(), TGroupStatus::Stopped);
  EXPECT_EQ(reader.LineNumber(), 3);
  EXPECT_EQ(host.GroupCodeErrors.size(), 1u);
}

// The host hears of the reading's advance after every 4096 groups, malformed
// code lines included, and not in between.
TEST(GroupReader, TellsTheHostHowFarItGot) {
  class TAdvanceHost : public TRecordingHost {
   public:
    void ReadingAdvanced() override { ++advances; }
    int advances = 0;
  };
  std::string drawing;
  // 8191 good groups, so that the malformed line added next is the one that completes the second
  // 4096. One more good group makes 8193 reads in all.
  for (int group = 0; group < 2 * 4096 - 1; ++group) drawing += "8\nA\n";
  drawing += "x\n";  // the 8192nd code line, malformed
  drawing += "8\nA\n";
  TTextReader input = TTextReader::FromBytes(drawing, "in.dxf");
  TAdvanceHost host;
  TGroupReader reader(input, host);
  // Entry i is the host's count after read i + 1, so entry 4095 belongs to the 4096th group, the
  // first that may show an advance.
  std::vector<int> advancesAfter;
  while (reader.ReadGroup() == TGroupStatus::Read) advancesAfter.push_back(host.advances);
  ASSERT_EQ(advancesAfter.size(), 2u * 4096 + 1);
  EXPECT_EQ(advancesAfter[4094], 0);
  EXPECT_EQ(advancesAfter[4095], 1);
  EXPECT_EQ(advancesAfter[8190], 1);
  EXPECT_EQ(advancesAfter[8191], 2);
  EXPECT_EQ(advancesAfter[8192], 2);
}

// A host that asks to stop is asked after each advance, and only then: the
// reading ends at the 4096 k-th code line, before it is counted, so that
// the line number is the last line read whole, 2 (4096 k - 1).
TEST(GroupReader, StopsAtTheAdvanceWhereTheHostAsksTo) {
  class TStoppingHost : public TRecordingHost {
   public:
    void ReadingAdvanced() override { ++advances; }
    bool StopRequested() override {
      ++asked;
      // False at the first advance and true at the second, so the test also shows that reading
      // continues after a refusal to stop.
      return advances == 2;
    }
    int advances = 0;
    int asked = 0;
  };
  std::string drawing;
  for (int group = 0; group < 3 * 4096; ++group) drawing += "8\nA\n";
  TTextReader input = TTextReader::FromBytes(drawing, "in.dxf");
  TStoppingHost host;
  TGroupReader reader(input, host);
  int read = 0;
  // Declared outside the loop because the status that ended it is checked afterwards.
  TGroupStatus status;
  while ((status = reader.ReadGroup()) == TGroupStatus::Read) ++read;
  EXPECT_EQ(status, TGroupStatus::Stopped);
  EXPECT_EQ(read, 2 * 4096 - 1);
  EXPECT_EQ(reader.LineNumber(), 2 * (2 * 4096 - 1));
  EXPECT_EQ(host.asked, 2);
}

}  // namespace
}  // namespace vectrail
