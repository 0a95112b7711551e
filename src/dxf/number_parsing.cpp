#include "dxf/number_parsing.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace vectrail {

namespace {

constexpr std::int64_t kLargestPositive = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLargestNegativeMagnitude = kLargestPositive + 1;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
  if (IsDecimalDigit(c)) return c - '0';
  if (base == 16) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  }
  return -1;
}

// Length of the hexadecimal prefix at `text`, 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return 1;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
  return 0;
}

// from_chars reports a result beyond the double range without its value;
// whether it overflowed or underflowed follows from the decimal exponent of
// the number's first significant digit. `text` is the matched number,
// without sign.
double OutOfRangeValue(std::string_view text) {
  std::int64_t exponent = 0;
  std::size_t pos = 0;
  bool significant = false;
  for (; pos < text.size() && IsDecimalDigit(text[pos]); ++pos) {
    if (significant)
      ++exponent;
    else if (text[pos] != '0')
      significant = true;
  }
  if (pos < text.size() && text[pos] == '.') {
    for (++pos; pos < text.size() && IsDecimalDigit(text[pos]); ++pos) {
      if (significant) continue;
      --exponent;
      if (text[pos] != '0') significant = true;
    }
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
      negative = text[pos++] == '-';
    // Saturates: any exponent this large decides the matter alone.
    constexpr std::int64_t kSaturation = std::int64_t{1} << 40;
    std::int64_t written = 0;
    for (; pos < text.size() && IsDecimalDigit(text[pos]); ++pos)
      if (written < kSaturation) written = written * 10 + (text[pos] - '0');
    exponent += negative ? -written : written;
  }
  return exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactDigits = 15;  // 10^15 < 2^53: every such integer is a double

// The plain form that drawings write, digits with an optional point and
// more digits and nothing after them, with at most 15 digits in all: the
// integer of the digits and the power of ten are both exact doubles, so
// their one correctly rounded quotient is the nearest double to the text
// (Clinger, "How to read floating point numbers accurately", 1990). False
// for any other text, which goes to from_chars.
bool ParsePlainDecimal(const char* first, const char* last, double& value) {
  std::uint64_t digits = 0;
  int count = 0;
  int fractionDigits = 0;
  bool point = false;
  for (const char* c = first; c != last; ++c) {
    if (IsDecimalDigit(*c)) {
      if (++count > kMaxExactDigits) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
      if (point) ++fractionDigits;
    } else if (*c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  value = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
  return true;
}

}  // namespace

TIntegerParse ParseDxfInteger(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return {};
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
  int base = 10;
  if (const std::size_t prefix = HexPrefixLength(text.substr(pos)); prefix > 0) {
    base = 16;
    pos += prefix;
  }
  const std::int64_t limit = negative ? kLargestNegativeMagnitude : kLargestPositive;
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = DigitValue(text[pos], base);
    if (digit < 0) break;
    const std::int64_t next = magnitude * base + digit;
    if (next > limit) break;
    magnitude = next;
    ++digits;
  }
  TIntegerParse result;
  result.Value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  result.Complete = digits > 0 && pos == text.size();
  return result;
}

double ParseDxfCoordinate(std::string_view text) {
  const char* first = text.data();
  const char* const last = first + text.size();
  while (first != last && *first == ' ') ++first;
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
  // from_chars would also accept a second sign. It accepts "inf" and "nan"
  // too, as the C library prints an infinite or undefined coordinate; read
  // as such, the vertex has no position, and the conversion names its line
  // instead of placing it at 0.
  if (first == last || *first == '+' || *first == '-') return 0.0;
  double value = 0.0;
  if (ParsePlainDecimal(first, last, value)) return negative ? -value : value;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::invalid_argument) return 0.0;
  if (error == std::errc::result_out_of_range)
    value = OutOfRangeValue(std::string_view(first, static_cast<std::size_t>(end - first)));
  return negative ? -value : value;
}

}  // namespace vectrail
