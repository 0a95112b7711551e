/*
 * Checks how bytes of drawing text become UTF-8, first at the decoder alone and then through the
 * entity reader. The first table hands TDrawingTextDecoder a version, a code page and raw bytes,
 * and compares the result byte for byte. The second builds small drawings in memory whose HEADER
 * carries the same two settings, reads them with ReadEntities and looks at the layer of the
 * resulting polyline. So a failure in the second table alone points to how the header values reach
 * the decoder.
 */
#include "dxf/text_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "dxf/entity_reader.h"
#include "dxf_test_support.h"
#include "support/recording_host.h"

namespace vectrail {
namespace {

using testing::Groups;

struct DecodeCase {
  // Also becomes the suffix of the gtest name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string acadVersion;
  // Empty stands for a drawing that names no code page; its bytes are then expected to be read as
  // Windows-1252 unless they are UTF-8.
  std::string codePage;
  std::string text;
  std::string utf8;
};

// gtest names the failing case by this instead of a byte dump.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class DrawingText : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DrawingText, DecodesToUtf8) {
  const DecodeCase& c = GetParam();
  TDrawingTextDecoder decoder(c.acadVersion, c.codePage);
  EXPECT_EQ(decoder.Decode(c.text), c.utf8);
}

// The byte DF is U+00DF in Windows-1252 and so becomes C3 9F, while C3 9F that is already valid
// UTF-8 passes unchanged, even under AC1018. A byte its code page leaves undefined keeps its
// number as the code point: 81 gives C2 81. An escape needs four hex digits and no surrogate, so
// \U+12, \U+D800 and \U+GGGG stay as written.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawingText,
    ::testing::Values(
        DecodeCase{"Ascii", "AC1009", "ANSI_1252", " Layer 0 ", " Layer 0 "},
        DecodeCase{"R12Windows1252", "AC1009", "ANSI_1252",
                   "Stra\xDF"
                   "e",
                   "Stra\xC3\x9F"
                   "e"},
        DecodeCase{"R2010Utf8", "AC1024", "ANSI_1252",
                   "Stra\xC3\x9F"
                   "e",
                   "Stra\xC3\x9F"
                   "e"},
        DecodeCase{"NoHeaderVariables", "", "", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF",
                   "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},
        DecodeCase{"Windows1252Specials", "AC1015", "ANSI_1252", "\x80\x8A\x9F\x81",
                   "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\x81"},
        DecodeCase{"CodePageInLowerCase", "AC1015", "ansi_1251", "\xCF", "\xD0\x9F"},
        DecodeCase{"UnknownCodePageReadAs1252", "AC1015", "ANSI_9999", "\xDF", "\xC3\x9F"},
        DecodeCase{"CentralEuropeanThroughIconv", "AC1015", "ANSI_1250",
                   "\xB3\xF3"
                   "d\x9F",
                   "\xC5\x82\xC3\xB3"
                   "d\xC5\xBA"},
        DecodeCase{"CyrillicThroughIconv", "AC1015", "ANSI_1251", "\xCF\xF3\xF2\xFC",
                   "\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C"},
        DecodeCase{"ByteUndefinedInCodePage", "AC1015", "ANSI_1253",
                   "\xAA"
                   "A",
                   "\xC2\xAA"
                   "A"},
        DecodeCase{"Escapes", "AC1015", "ANSI_1252",
                   "\\U+0141\\U+00f3d\\U+017A-S\xFC"
                   "d",
                   "\xC5\x81\xC3\xB3"
                   "d\xC5\xBA-S\xC3\xBC"
                   "d"},
        DecodeCase{"EscapesInUtf8Drawing", "AC1032", "", "\\U+00DF", "\xC3\x9F"},
        DecodeCase{"NoEscapes", "AC1015", "ANSI_1252", "\\U+12\\U+D800\\U+GGGG\\",
                   "\\U+12\\U+D800\\U+GGGG\\"},
        // GDAL writes UTF-8 under an ANSI_1252 header.
        DecodeCase{"Utf8UnderAnsiHeader", "AC1018", "ANSI_1252", "Gew\xC3\xA4sser",
                   "Gew\xC3\xA4sser"},
        DecodeCase{"InvalidUtf8InUtf8Drawing", "AC1021", "",
                   "Stra\xDF"
                   "e",
                   "Stra\xC3\x9F"
                   "e"}),
    [](const auto& test) { return std::string(test.param.name); });

// The header variables are noted on the way through the HEADER section.
std::string Drawing(std::string_view acadVersion, std::string_view codePage,
                    std::string_view layer) {
  // $INSBASE stands between the two variables so that the reader has to pass over one it does not
  // need and still find the code page after it.
  std::string header = Groups({{"0", "SECTION"},
                               {"2", "HEADER"},
                               {"9", "$ACADVER"},
                               {"1", acadVersion},
                               {"9", "$INSBASE"},
                               {"10", "0.0"}});
  // An empty code page leaves the variable out altogether instead of writing it with an empty
  // value.
  if (!codePage.empty()) header += Groups({{"9", "$DWGCODEPAGE"}, {"3", codePage}});
  // The LINE runs from 1,2 to 3,4 and is the only entity, which gives the test exactly one
  // polyline to look at.
  return header + Groups({{"0", "ENDSEC"},
                          {"0", "SECTION"},
                          {"2", "ENTITIES"},
                          {"0", "LINE"},
                          {"8", layer},
                          {"10", "1"},
                          {"20", "2"},
                          {"11", "3"},
                          {"21", "4"},
                          {"0", "ENDSEC"},
                          {"0", "EOF"}});
}

struct DrawingCase {
  const char* name;
  std::string dxf;
  // The expected layer name, in UTF-8 whatever the encoding of the drawing.
  std::string layer;
};

// gtest names the failing case by this instead of a byte dump.
void PrintTo(const DrawingCase& c, std::ostream* out) { *out << c.name; }

class DrawingLayer : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(DrawingLayer, IsUtf8AfterTheHeader) {
  const DrawingCase& c = GetParam();
  TTextReader input = TTextReader::FromBytes(c.dxf, "in.dxf");
  testing::TRecordingHost host;
  TPolylines polylines;
  ASSERT_TRUE(ReadEntities(input, polylines, false, host));
  // Fatal, because the next line indexes the first polyline.
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].Layer, c.layer);
}

// The literal is split because a hex escape takes every hex digit that follows: written together,
// the e would join \x9F.
const std::string kStrasseUtf8 =
    "Stra\xC3\x9F"
    "e";

// In the last case the CLASSES section names ANSI_1251, under which DF would be a Cyrillic letter,
// D0 AF; the expected C3 9F shows that only the HEADER section counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingLayer,
    ::testing::Values(
        DrawingCase{"R12",
                    Drawing("AC1009", "ANSI_1252",
                            "Stra\xDF"
                            "e"),
                    kStrasseUtf8},
        DrawingCase{"R12WithoutCodePage",
                    Drawing("AC1009", "",
                            "Stra\xDF"
                            "e"),
                    kStrasseUtf8},
        DrawingCase{"R2010", Drawing("AC1024", "ANSI_1252", kStrasseUtf8), kStrasseUtf8},
        DrawingCase{"R2000CentralEuropean",
                    Drawing("AC1015", "ANSI_1250",
                            "\xA3\xF3"
                            "d\x9F"),
                    "\xC5\x81\xC3\xB3"
                    "d\xC5\xBA"},
        DrawingCase{"R2000Escape", Drawing("AC1015", "ANSI_1252", "Stra\\U+00DFe"),
                    kStrasseUtf8},
        // Variables named outside the HEADER section are not the drawing's.
        DrawingCase{"VariablesOutsideHeaderIgnored",
                    Groups({{"0", "SECTION"},
                            {"2", "CLASSES"},
                            {"9", "$ACADVER"},
                            {"1", "AC1009"},
                            {"9", "$DWGCODEPAGE"},
                            {"3", "ANSI_1251"},
                            {"0", "ENDSEC"}}) +
                        Drawing("AC1015", "", "\xDF"),
                    "\xC3\x9F"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vectrail
