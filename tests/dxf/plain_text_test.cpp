// The plain text of TEXT and MTEXT; the expected texts are ezdxf's
// (ezdxf.tools.text.plain_text and plain_mtext, ezdxf 0.18.1), but for
// MTEXT's new line, which a point's name takes as a blank.
#include "dxf/plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vectrail {
namespace {

struct TPlainCase {
  const char* Drawn;
  const char* Plain;
};

TEST(PlainText, MTextFormattingCodesRemoved) {
  const TPlainCase cases[] = {
      {R"(Flur\P12)", "Flur 12"},
      {R"({\fArial|b1|i0|c0|p34;Grenz}stein)", "Grenzstein"},
      {"\\H2.5;H\xC3\xB6he\\~12", "H\xC3\xB6he 12"},
      {R"(\C1;rot)", "rot"},
      {R"(a\\b)", R"(a\b)"},
      {R"({\LSchacht\l} 7)", "Schacht 7"},
      {R"(x\{y\})", "x{y}"},
      {R"(\A1;\T1.1;\Q15;\W0.8;Mitte)", "Mitte"},
      {"1003", "1003"},
  };
  for (const TPlainCase& c : cases) EXPECT_EQ(PlainMText(c.Drawn), c.Plain) << c.Drawn;
}

TEST(PlainText, TextControlCodesAsTheirSigns) {
  const TPlainCase cases[] = {
      {"45%%d", "45\xC2\xB0"},
      {"%%c200",
       "\xC3\x98"
       "200"},
      {"%%p0.05",
       "\xC2\xB1"
       "0.05"},
      {"100%%%", "100%"},
      {"%%uUnter%%u", "Unter"},
      {"%%127", "%%127"},
      {"50%", "50%"},
  };
  for (const TPlainCase& c : cases) EXPECT_EQ(PlainText(c.Drawn), c.Plain) << c.Drawn;
}

}  // namespace
}  // namespace vectrail
