#include "writers/osm_joined_nodes.h"

#include "writers/osm_id.h"

namespace vectrail {

// The file's own text runs up to the end of its node or way: whatever its
// tags hold, escaped, cannot be that line.
void TOsmJoinedNodes::Write(TTextWriter& output, std::string_view staged) {
  while (!staged.empty()) {
    const std::size_t newline = staged.find('\n');
    const std::size_t length = newline == std::string_view::npos ? staged.size() : newline + 1;
    const std::string_view line = staged.substr(0, length);
    staged.remove_prefix(length);
    std::string_view text = line;
    if (text.ends_with(TTextWriter::kLineEnd)) text.remove_suffix(TTextWriter::kLineEnd.size());
    switch (text_) {
      case TText::Records:
        if (!text.empty()) Record(output, text);
        break;
      case TText::Node:
        output.Write(line);
        if (text == osm_staged::kNodeEnd) text_ = TText::Records;
        break;
      case TText::Way:
        output.Write(line);
        if (text == osm_staged::kWayEnd) text_ = TText::Records;
        break;
      case TText::LeftOutWay:
        if (text == osm_staged::kWayEnd) text_ = TText::Records;
        break;
    }
  }
}

void TOsmJoinedNodes::Record(TTextWriter& output, std::string_view record) {
  const std::string_view location = record.substr(1);
  switch (record.front()) {
    case osm_staged::kVertex: {
      const std::int64_t id = Node(output, location);
      if (way_.empty() || way_.back() != id) way_.push_back(id);
      break;
    }
    case osm_staged::kLoneNode: Node(output, location); break;
    case osm_staged::kTaggedNode:
      // Whether its position is new or not, the tagged node is written here
      // with the next id; a new position takes it as its node.
      FindOrAdd(location);
      NodeLine(output, nextId_++, location, ">");
      text_ = TText::Node;
      break;
    case osm_staged::kOpenWay: Way(output, false); break;
    case osm_staged::kClosedWay: Way(output, true); break;
    default: break;
  }
}

TPositionTable::TFound TOsmJoinedNodes::FindOrAdd(std::string_view location) {
  const std::size_t quote = location.find('"');
  return nodes_.FindOrAdd(location.substr(0, quote),
                          location.substr(quote + osm_staged::kLocationBetween.size()),
                          nextId_);
}

std::int64_t TOsmJoinedNodes::Node(TTextWriter& output, std::string_view location) {
  const TPositionTable::TFound found = FindOrAdd(location);
  if (found.Added) NodeLine(output, nextId_++, location, "/>");
  return found.Id;
}

void TOsmJoinedNodes::NodeLine(TTextWriter& output, std::int64_t id, std::string_view location,
                               std::string_view end) {
  output.ComposeLine([id, location, end](std::string& line) {
    line += R"(  <node id=")";
    AppendOsmId(line, id);
    line += R"(" visible="true" lat=")";
    line += location;
    line += '"';
    line += end;
  });
}

// A way that would name fewer than two nodes is none: its vertices are
// all one node, written already.
void TOsmJoinedNodes::Way(TTextWriter& output, bool closed) {
  if (closed && !way_.empty() && way_.front() != way_.back()) way_.push_back(way_.front());
  if (way_.size() < 2) {
    text_ = TText::LeftOutWay;
    way_.clear();
    return;
  }
  line_ = R"(  <way id=")";
  AppendOsmId(line_, nextId_++);
  line_ += R"(" visible="true">)";
  output.WriteLine(line_);
  for (const std::int64_t id : way_) {
    output.ComposeLine([id](std::string& line) {
      line += R"(    <nd ref=")";
      AppendOsmId(line, id);
      line += R"("/>)";
    });
  }
  way_.clear();
  text_ = TText::Way;
}

}  // namespace vectrail
