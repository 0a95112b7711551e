// The cases of tests/data/geometry/cases.txt, written by
// scripts/fixtures/make_geometry_cases.py from ezdxf's geometry.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/geometry/ellipse_flattening.h"
#include "dxf/geometry/vector3.h"

namespace vectrail::test {

struct TRecord {
  std::string Key;
  std::vector<double> Values;
};

// Records keep the order of the file, on which callers that pair them by index rely. All and First
// hand out pointers into Records, valid only while the case lives and its records are left alone.
struct TOracleCase {
  std::string Kind;
  std::string Name;
  std::vector<TRecord> Records;

  std::vector<const TRecord*> All(const std::string& key) const {
    std::vector<const TRecord*> found;
    for (const TRecord& r : Records) {
      if (r.Key == key) found.push_back(&r);
    }
    return found;
  }
  // Null means the case has no such record, which is how callers detect optional ones.
  const TRecord* First(const std::string& key) const {
    for (const TRecord& r : Records) {
      if (r.Key == key) return &r;
    }
    return nullptr;
  }
};

inline void PrintTo(const TOracleCase& c, std::ostream* out) {
  *out << c.Kind << ' ' << c.Name;
}

// Keeps only the cases of the given kind, in file order. If the file cannot be opened, the first
// getline fails and the list is empty.
inline std::vector<TOracleCase> ReadOracleCases(const std::string& kind) {
  std::ifstream in(std::string(VECTRAIL_TEST_DATA_DIR) + "/geometry/cases.txt");
  std::vector<TOracleCase> cases;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "case") {
      TOracleCase c;
      words >> c.Kind >> c.Name;
      inside = c.Kind == kind;
      if (inside) cases.push_back(c);
      continue;
    }
    if (!inside) continue;
    if (key == "end") {
      inside = false;
      continue;
    }
    TRecord record{key, {}};
    double value = 0.0;
    while (words >> value) record.Values.push_back(value);
    // Reached only inside a wanted case, so there is a last case to add to.
    cases.back().Records.push_back(record);
  }
  return cases;
}

// Reads v[i] to v[i + 2] unchecked; the record must be long enough.
inline TVector3 At(const std::vector<double>& v, std::size_t i) {
  return {v[i], v[i + 1], v[i + 2]};
}

// ezdxf's curve of an "ellipse" record.
inline TEllipse EllipseOf(const TRecord& r) {
  const std::vector<double>& v = r.Values;
  TEllipse e;
  e.Center = At(v, 0);
  e.MajorAxis = At(v, 3);
  e.Ratio = v[6];
  e.Extrusion = At(v, 7);
  e.StartParameter = v[10];
  e.EndParameter = v[11];
  return e;
}

}  // namespace vectrail::test
