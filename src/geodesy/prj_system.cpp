/*
 * Turns the text of a .prj file into a system label, or into a sentence that says why there is
 * none. A small scanner takes the outermost element's keyword, name and own EPSG code from the WKT
 * without building a tree. Both entry points start from that scan: one asks PROJ for the kind of
 * system or its EPSG code, and hands over to the other when PROJ is not loaded or the keyword is
 * no horizontal system's. The other works from the scanned text alone, trying the code before the
 * name. The functions share no changing state.
 */
#include "geodesy/prj_system.h"

#include <optional>
#include <utility>

#include "core/ascii_case.h"
#include "core/printable_text.h"
#include "geodesy/crs_names.h"
#include "geodesy/proj_crs.h"
#include "geodesy/proj_presence.h"
#include "geodesy/system_table.h"

namespace vectrail {
namespace {

// Both generations of WKT are covered: PROJCS and GEOGCS from WKT 1, the rest from WKT 2 with its
// short and long spellings.
constexpr std::string_view kSystemKeywords[] = {"PROJCS",        "GEOGCS",     "PROJCRS",
                                                "GEOGCRS",       "GEODCRS",    "PROJECTEDCRS",
                                                "GEOGRAPHICCRS", "GEODETICCRS"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsOpen(char c) { return c == '[' || c == '('; }
bool IsClose(char c) { return c == ']' || c == ')'; }

// EpsgCode stays text because a quoted code may hold anything; AllDigits judges it before it
// becomes part of a label.
struct TWktTop {
  std::string Keyword;
  std::string Name;
  std::string EpsgCode;  // of its own AUTHORITY or ID; empty: none
};

// The quoted text at `at` (its opening quote); "" doubled is a quote.
std::string Quoted(std::string_view text, std::size_t& at) {
  // On return `at` is just past the closing quote, or at the end of the text when the quote is
  // never closed. For example, "A ""B""" gives A "B".
  std::string value;
  for (++at; at < text.size(); ++at) {
    if (text[at] == '"') {
      if (at + 1 < text.size() && text[at + 1] == '"') {
        value += '"';
        ++at;
        continue;
      }
      ++at;
      break;
    }
    value += text[at];
  }
  return value;
}

// The top element's keyword, name and own authority code.
std::optional<TWktTop> ReadTop(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  const std::size_t keywordStart = at;
  while (at < text.size() && !IsOpen(text[at]) && !IsBlank(text[at])) ++at;
  TWktTop top;
  top.Keyword = std::string(text.substr(keywordStart, at - keywordStart));
  while (at < text.size() && IsBlank(text[at])) ++at;
  // Blanks may stand between keyword and bracket, but text without a bracket, such as a bare
  // EPSG:25832, is no WKT element.
  if (at >= text.size() || !IsOpen(text[at])) return std::nullopt;
  ++at;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  top.Name = Quoted(text, at);
  // The elements of depth one: AUTHORITY["EPSG","25832"] or ID["EPSG",25832].
  int depth = 1;
  std::size_t wordStart = at;
  for (; at < text.size() && depth > 0; ++at) {
    const char c = text[at];
    if (c == '"') {
      // The text is dropped; the call only moves `at` past it, so that brackets and commas inside
      // a quoted name count neither as depth nor as word ends.
      Quoted(text, at);
      // Quoted stops after the closing quote and the loop's own ++at follows, so without this step
      // back the next character, perhaps a bracket, would be skipped.
      --at;
      continue;
    }
    if (IsOpen(c)) {
      const std::string_view word = text.substr(wordStart, at - wordStart);
      ++depth;
      // Depth 2 means directly inside the top element. In
      // PROJCS["A",GEOGCS["B",AUTHORITY["EPSG","4258"]],AUTHORITY["EPSG","25832"]] the first code
      // opens at depth 3 and is passed over, so 25832 is found.
      if (depth == 2 &&
          (EqualsIgnoringAsciiCase(word, "AUTHORITY") || EqualsIgnoringAsciiCase(word, "ID"))) {
        // A cursor of its own reads ahead; `at` stays on the bracket, so the main scan still walks
        // this element and counts its closing bracket.
        std::size_t inner = at + 1;
        while (inner < text.size() && IsBlank(text[inner])) ++inner;
        if (inner < text.size() && text[inner] == '"' &&
            EqualsIgnoringAsciiCase(Quoted(text, inner), "EPSG")) {
          while (inner < text.size() && (IsBlank(text[inner]) || text[inner] == ',')) ++inner;
          std::string code =
              inner < text.size() && text[inner] == '"' ? Quoted(text, inner) : std::string();
          for (;
               code.empty() && inner < text.size() && text[inner] >= '0' && text[inner] <= '9';
               ++inner)
            top.EpsgCode += text[inner];
          if (!code.empty()) top.EpsgCode = code;
        }
      }
    } else if (IsClose(c)) {
      --depth;
    }
    // A word starts after the latest separator, so at an opening bracket it is the keyword
    // directly before it.
    if (c == ',' || IsOpen(c) || IsClose(c) || IsBlank(c)) wordStart = at + 1;
  }
  // A definition cut short defines nothing.
  if (depth > 0) return std::nullopt;
  // The scan ended at the bracket that closes the top element; whatever follows it is not looked
  // at.
  return top;
}

bool IsSystemKeyword(std::string_view keyword) {
  for (const std::string_view known : kSystemKeywords)
    if (EqualsIgnoringAsciiCase(keyword, known)) return true;
  return false;
}

// Why a system of `kind` named `name` places no drawing, and what to do;
// empty for a projected or geographic one.
std::string WhyNotHorizontal(TCrsKind kind, std::string_view name) {
  // Appended: GCC 12 warns falsely (-Wrestrict) on "\"" + text.
  std::string named(1, '"');
  named.append(PrintableText(name)).append(1, '"');
  // An empty result tells the caller to carry on, so each kind that places no drawing has to end
  // in a sentence; Other takes the general one below.
  switch (kind) {
    case TCrsKind::Projected:
    case TCrsKind::Geographic: return {};
    case TCrsKind::Vertical:
      return "it holds the vertical coordinate system " + named +
             ", of heights alone, not a projected or geographic system that places the "
             "drawing's points: put the .prj of the map system there";
    case TCrsKind::Compound:
      return "it holds the compound coordinate system " + named +
             ", a map system and heights in one, not a projected or geographic system "
             "alone: keep only its map system (its PROJCS or GEOGCS) in it";
    case TCrsKind::Geocentric:
      return "it holds the geocentric coordinate system " + named +
             ", of X, Y and Z about the earth's centre, not a projected or geographic "
             "system: put the .prj of the map system there";
    case TCrsKind::Other: break;
  }
  return "it holds no coordinate system definition (WKT)";
}

// The kind of system a WKT keyword that places no drawing stands for.
std::optional<TCrsKind> KindOfKeyword(std::string_view keyword) {
  // Looked up only after IsSystemKeyword has said no. A keyword in neither list gets the general
  // sentence instead of one about its kind.
  constexpr std::pair<std::string_view, TCrsKind> kKinds[] = {
      {"VERT_CS", TCrsKind::Vertical},  {"VERTCS", TCrsKind::Vertical},
      {"VERTCRS", TCrsKind::Vertical},  {"VERTICALCRS", TCrsKind::Vertical},
      {"COMPD_CS", TCrsKind::Compound}, {"COMPOUNDCRS", TCrsKind::Compound},
      {"GEOCCS", TCrsKind::Geocentric},
  };
  for (const auto& [word, kind] : kKinds)
    if (EqualsIgnoringAsciiCase(keyword, word)) return kind;
  return std::nullopt;
}

bool AllDigits(std::string_view text) {
  // An empty code must fail here, or a definition without one would be labelled "EPSG:" and its
  // name never tried.
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

TPrjSystem IdentifyPrjSystemByName(std::string_view wkt) {
  const std::optional<TWktTop> top = ReadTop(wkt);
  if (top && !IsSystemKeyword(top->Keyword))
    if (const std::optional<TCrsKind> kind = KindOfKeyword(top->Keyword))
      return {{}, WhyNotHorizontal(*kind, top->Name)};
  if (!top || !IsSystemKeyword(top->Keyword))
    return {{}, "it holds no coordinate system definition (WKT)"};
  // The definition's own code outranks its name, and is passed on without a check that such a
  // system exists.
  if (AllDigits(top->EpsgCode)) return {"EPSG:" + top->EpsgCode, {}};
  if (const std::optional<std::string> own = OwnSystemOfCrsName(top->Name)) return {*own, {}};
  return {{},
          "it names the coordinate system \"" + PrintableText(top->Name) +
              "\", which vectrail knows only through PROJ"};
}

TPrjSystem IdentifyPrjSystem(std::string_view wkt) {
  const std::optional<TWktTop> top = ReadTop(wkt);
  // PROJ tells what a definition of another kind is, in any dialect.
  if (top && !IsSystemKeyword(top->Keyword) && ProjLoads())
    if (const std::optional<TCrsKindRead> kind = ReadCrsKind(wkt))
      if (std::string why = WhyNotHorizontal(kind->Kind, kind->Name); !why.empty())
        return {{}, std::move(why)};
  // Reached also when PROJ read the definition as projected or geographic under an unlisted
  // keyword; the text-only way then words the refusal.
  if (!top || !IsSystemKeyword(top->Keyword) || !ProjLoads())
    return IdentifyPrjSystemByName(wkt);
  // The keyword is known and PROJ is loaded, so PROJ's answer is final: without a match the name
  // table is not tried.
  const std::optional<TIdentifiedCrs> crs = IdentifyCrs(wkt);
  if (!crs)
    return {{},
            "it names the coordinate system \"" + PrintableText(top->Name) +
                "\", for which PROJ finds no EPSG code"};
  return {std::string(kEpsgPrefix) + std::to_string(crs->EpsgCode), {}};
}

}  // namespace vectrail
