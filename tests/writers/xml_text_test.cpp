#include "writers/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vectrail {
namespace {

struct TXmlTextCase {
  const char* Text;  // UTF-8, possibly with stray bytes
  const char* Ascii;
  const char* Utf8;
};

TEST(XmlText, EscapesReplacesAndEncodes) {
  const TXmlTextCase cases[] = {
      {"Strasse", "Strasse", "Strasse"},
      {"A&B", "A&amp;B", "A&amp;B"},
      {"<a> \"b\" 'c'", "&lt;a&gt; &quot;b&quot; 'c'", "&lt;a&gt; &quot;b&quot; 'c'"},
      // Control characters other than tab, CR and LF cannot stand in XML 1.0.
      {"a\x01"
       "b\x1b"
       "c\td",
       "a?b?c\td", "a?b?c\td"},
      {"\xEF\xBF\xBE", "?", "?"},  // U+FFFE
      // Everything beyond ASCII is a decimal reference in GPX (the code
      // points from the Unicode charts), UTF-8 in OSM.
      {"Stra\xC3\x9F"
       "e",
       "Stra&#223;e",
       "Stra\xC3\x9F"
       "e"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C",
       "&#228;&#246;&#252;&#196;&#214;&#220;",
       "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C"},
      {"\xC3\xA9 12\xC2\xB0", "&#233; 12&#176;", "\xC3\xA9 12\xC2\xB0"},
      {"\xC2\x80\xC3\xBF", "&#128;&#255;", "\xC2\x80\xC3\xBF"},  // both ends of the upper half
      {"\x7F", "\x7F", "\x7F"},  // the last ASCII character stays a byte
      {"\xE2\x82\xAC", "&#8364;", "\xE2\x82\xAC"},
      {"\xC5\xA0"
       "koda",
       "&#352;koda",
       "\xC5\xA0"
       "koda"},
      {"\xF0\x9F\x98\x80", "&#128512;", "\xF0\x9F\x98\x80"},
      // Bytes outside valid UTF-8 stand for Latin-1 characters.
      {"\xE4"
       "rger",
       "&#228;rger",
       "\xC3\xA4"
       "rger"},
      {"\xC0\xAF", "&#192;&#175;", "\xC3\x80\xC2\xAF"},                    // overlong
      {"\xED\xA0\x80", "&#237;&#160;&#128;", "\xC3\xAD\xC2\xA0\xC2\x80"},  // surrogate
      {"\xE2\x82", "&#226;&#130;", "\xC3\xA2\xC2\x82"},                    // cut short
  };
  for (const TXmlTextCase& c : cases) {
    std::string ascii;
    AppendXmlText(ascii, c.Text, TXmlEncoding::Ascii);
    EXPECT_EQ(ascii, c.Ascii) << c.Text;
    std::string utf8;
    AppendXmlText(utf8, c.Text, TXmlEncoding::Utf8);
    EXPECT_EQ(utf8, c.Utf8) << c.Text;
  }
}

}  // namespace
}  // namespace vectrail
