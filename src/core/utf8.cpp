/*
 * Converts between UTF-8 bytes and code points. ValidSequenceLength does the strict checking of
 * multi-byte sequences for both readers, which differ in how they take a failure: DecodeCharacter
 * falls back to a single byte, IsValidUtf8 returns false. ASCII bytes bypass it. AppendUtf8 goes
 * the other way and checks nothing.
 */
#include "core/utf8.h"

namespace vectrail {

namespace {

constexpr unsigned char kAsciiEnd = 0x80;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct TLeadByte {
  int Length;         // bytes of the whole sequence, 0 when not a lead byte
  char32_t Bits;      // the code point bits the lead byte carries
  char32_t Smallest;  // below this the sequence is overlong
};

TLeadByte ClassifyLeadByte(unsigned char byte) {
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
  // Lead bytes F5 to F7 pass here too; their values, from 0x140000 up, fail the later test against
  // kLastCodePoint.
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
  return {0, 0, 0};
}

// The length of the valid multi-byte sequence at `position`, or 0.
int ValidSequenceLength(std::string_view text, std::size_t position, char32_t& character) {
  const TLeadByte lead = ClassifyLeadByte(static_cast<unsigned char>(text[position]));
  // Checked before the loop, so a sequence cut off by the end of the text is never read past it.
  if (lead.Length == 0 || text.size() - position < std::size_t(lead.Length)) return 0;
  // Each continuation byte adds six bits: E2 82 AC gives 0x02, then 0x82, then 0x20AC.
  char32_t value = lead.Bits;
  for (int i = 1; i < lead.Length; ++i) {
    const auto byte = static_cast<unsigned char>(text[position + i]);
    if ((byte & kContinuationMask) != kContinuationTag) return 0;
    value = (value << 6) | (byte & 0x3Fu);
  }
  // C0 80 has a correct bit pattern but decodes to 0, below the 0x80 that two bytes must reach, so
  // it is refused as overlong.
  if (value < lead.Smallest || value > kLastCodePoint ||
      (value >= kSurrogateFirst && value <= kSurrogateLast))
    return 0;
  character = value;
  return lead.Length;
}

}  // namespace

// `position` must lie inside the text, as the byte there is read unchecked.
char32_t DecodeCharacter(std::string_view text, std::size_t& position) {
  const auto byte = static_cast<unsigned char>(text[position]);
  char32_t character = byte;
  if (byte >= kAsciiEnd) {
    const int length = ValidSequenceLength(text, position, character);
    if (length > 0) {
      position += length;
      return character;
    }
  }
  // Moving on by one byte only lets decoding resume at the next: E9 before a space gives U+00E9,
  // then the space.
  ++position;
  return byte;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    if (static_cast<unsigned char>(text[position]) < kAsciiEnd) {
      ++position;
      continue;
    }
    char32_t ignored = 0;
    const int length = ValidSequenceLength(text, position, ignored);
    if (length == 0) return false;
    position += length;
  }
  return true;
}

// The ranges match the Smallest values of the lead bytes. U+00E9 becomes C3 A9: 0xC0 with the
// upper bits 3, 0x80 with the lower six, 0x29.
void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (character >> 18));
    out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace vectrail
