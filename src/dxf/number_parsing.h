// Conversion of DXF value texts to numbers. Both conversions are
// locale-independent (the decimal separator is always the point) and yield
// the value of the longest valid prefix of a malformed text, 0 when there is
// none: drawings are read on, never rejected, for a bad number.
#pragma once

#include <cstdint>
#include <string_view>

namespace vectrail {

struct TIntegerParse {
  std::int32_t Value = 0;  // value of the longest valid prefix
  bool Complete = false;   // the whole text was one valid number
};

// Leading blanks, an optional "+" or "-", then decimal digits or a
// hexadecimal number led by "$", "x", "X", "0x" or "0X". Complete only when
// nothing follows the digits and the number fits a 32-bit signed integer.
TIntegerParse ParseDxfInteger(std::string_view text);

// Leading blanks, an optional "+" or "-", digits with an optional decimal
// point and further digits, then an optional exponent (E or e, an optional
// sign, digits). Rounded to the nearest double; beyond the double range the
// result is an infinity or zero. "inf", "infinity" and "nan", in any case,
// are the infinity and the NaN they name.
double ParseDxfCoordinate(std::string_view text);

}  // namespace vectrail
