// Helpers for the DXF tests: DXF text built from groups, and a compact
// description of extracted entities.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/drawing.h"
#include "support/kind_codes.h"

namespace vectrail::testing {

using Group = std::pair<std::string_view, std::string_view>;

// The groups as DXF text, each as a code line and a value line ended by LF.
inline std::string Groups(std::initializer_list<Group> groups) {
  std::string text;
  for (const auto& [code, value] : groups) {
    text.append(code).append("\n").append(value).append("\n");
  }
  return text;
}

// `body` as the whole ENTITIES section of an otherwise empty drawing.
inline std::string InEntities(std::string_view body) {
  return Groups({{"0", "SECTION"}, {"2", "ENTITIES"}}) + std::string(body) +
         Groups({{"0", "ENDSEC"}, {"0", "EOF"}});
}

// "L 0 A: (1 2 0) (3 4 0)": kind, closed, layer, then the vertices.
inline std::string Describe(const TPolyline& entity) {
  std::ostringstream out;
  out << KindCode(entity.Kind) << ' ' << entity.Closed << ' ' << entity.Layer << ':';
  for (const TVertex& v : entity.Vertices)
    out << " (" << v.X << ' ' << v.Y << ' ' << v.Z << ')';
  return out.str();
}

inline std::vector<std::string> Describe(const TPolylines& entities) {
  std::vector<std::string> described;
  for (const TPolyline& entity : entities) described.push_back(Describe(entity));
  return described;
}

}  // namespace vectrail::testing
