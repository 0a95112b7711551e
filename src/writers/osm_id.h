// An OSM object's id as the files write it.
#pragma once

#include <cstdint>
#include <string>

namespace vectrail {

// Ids are written negated: new objects that no OSM server knows yet.
inline void AppendOsmId(std::string& line, std::int64_t id) {
  char text[24];
  char* const end = text + sizeof text;
  char* start = end;
  do {
    *--start = static_cast<char>('0' + id % 10);
    id /= 10;
  } while (id != 0);
  *--start = '-';
  line.append(start, end);
}

}  // namespace vectrail
