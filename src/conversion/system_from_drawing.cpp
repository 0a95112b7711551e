/*
 * Answers what a vertex's number pattern means for the choice of a system, and puts it into words
 * for the statuses. The functions keep no state and lean on the table of listed systems, mostly
 * through SystemOfPattern.
 */
#include "conversion/system_from_drawing.h"

namespace vectrail {

// Only the first step of the transformation is compared, not the zone, so the zone 1 filled in
// merely makes the pattern one that SystemOfPattern can look up.
bool PatternFitsSystem(const TVertexPattern& pattern, const TCoordinateSystem& system) {
  // Without its zone a UTM easting still is UTM's kind of number.
  const TVertexPattern decided = pattern.Pattern == TNumberPattern::UtmWithoutZone
                                     ? TVertexPattern{TNumberPattern::UtmWithZone, 1}
                                     : pattern;
  // Of the systems PROJ places, only a geographic one has a kind of number.
  if (system.FirstStep == TFirstStep::Proj)
    return system.Angular && decided.Pattern == TNumberPattern::Degrees;
  const std::optional<TListedSystem> listed = SystemOfPattern(decided);
  return listed && listed->System().FirstStep == system.FirstStep;
}

bool IsLocalPattern(const TVertexPattern& pattern) {
  return pattern.Pattern == TNumberPattern::None || pattern.Pattern == TNumberPattern::Degrees;
}

TListedSystem DegreesSystem() {
  // The row is found by its system and not by its position, so the table may be reordered; without
  // such a row the result is an empty TListedSystem.
  for (const TSystemRow& row : SystemRows())
    if (row.Place(0) == kWgs84GeographicSystem) return {&row};
  return {};
}

std::string PatternWords(const TVertexPattern& pattern) {
  switch (pattern.Pattern) {
    case TNumberPattern::GaussKrueger: return "Gauss-Krüger";
    case TNumberPattern::UtmWithZone:
      return "UTM zone " + std::to_string(pattern.Zone) + " with the zone in front";
    case TNumberPattern::UtmWithoutZone: return "UTM without the zone number";
    case TNumberPattern::SwissGrid: return "the Swiss grid";
    case TNumberPattern::Degrees: return "degrees";
    case TNumberPattern::None: return "no coordinate system";
  }
  // The switch has no default, so that a compiler can warn when a new pattern lacks its words.
  return {};
}

std::string FoundSystemWords(const TVertexPattern& pattern) {
  const std::optional<TListedSystem> listed = SystemOfPattern(pattern);
  return listed ? listed->FoundWords() : std::string();
}

}  // namespace vectrail
