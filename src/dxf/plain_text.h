// The text a TEXT or MTEXT shows, without the codes that format it.
#pragma once

#include <string>
#include <string_view>

namespace vectrail {

// TEXT's control codes: %%d, %%c and %%p as their signs, %%% as a percent
// sign; the underline, overline and strike-through toggles dropped.
std::string PlainText(std::string_view text);

// MTEXT's formatting codes (AutoCAD's DXF reference, "MTEXT inline codes"):
// \P a new line and \~ a blank both a blank (a point's name is one line), \\ \{ \} the
// character; font, height, colour and the other codes up to their ';', the toggles and the
// braces of groups dropped; a stacked fraction as its parts with '/'.
std::string PlainMText(std::string_view text);

}  // namespace vectrail
