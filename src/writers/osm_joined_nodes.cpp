#include "writers/osm_joined_nodes.h"

#include "writers/osm_id.h"

namespace vectrail {

namespace {

// Lookups asked for this many lines ahead: as many as the memory can fetch
// at once, give or take.
constexpr std::size_t kPrefetchAhead = 8;

bool HasPosition(char kind) {
  return kind == osm_staged::kVertex || kind == osm_staged::kLoneNode ||
         kind == osm_staged::kTaggedNode;
}

}  // namespace

// The file's own text runs up to the end of its node or way: whatever its
// tags hold, escaped, cannot be that line. The lines are read through
// twice: first for their keys, so that each lookup's memory is asked for
// ahead, then in turn.
void TOsmJoinedNodes::Write(TTextWriter& output, TTextWriter& behind, std::string_view staged) {
  lines_.clear();
  TText text = text_;
  while (!staged.empty()) {
    const std::size_t newline = staged.find('\n');
    const std::size_t length = newline == std::string_view::npos ? staged.size() : newline + 1;
    TLine& line = lines_.emplace_back();
    line.Bytes = staged.substr(0, length);
    staged.remove_prefix(length);
    line.Text = line.Bytes;
    if (line.Text.ends_with(TTextWriter::kLineEnd))
      line.Text.remove_suffix(TTextWriter::kLineEnd.size());
    if (text == TText::Records) {
      if (line.Text.empty()) continue;
      const char kind = line.Text.front();
      if (HasPosition(kind)) {
        line.Key = KeyOf(line.Text.substr(1));
        line.Positioned = true;
      }
      if (kind == osm_staged::kTaggedNode) text = TText::Node;
      if (kind == osm_staged::kOpenWay || kind == osm_staged::kClosedWay) text = TText::Way;
    } else if (line.Text == osm_staged::kNodeEnd || line.Text == osm_staged::kWayEnd) {
      text = TText::Records;
    }
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i + kPrefetchAhead < lines_.size() && lines_[i + kPrefetchAhead].Positioned)
      nodes_.Prefetch(lines_[i + kPrefetchAhead].Key);
    const TLine& line = lines_[i];
    switch (text_) {
      case TText::Records:
        if (!line.Text.empty()) Record(output, behind, line);
        break;
      case TText::Node:
        output.Write(line.Bytes);
        if (line.Text == osm_staged::kNodeEnd) text_ = TText::Records;
        break;
      case TText::Way:
        behind.Write(line.Bytes);
        if (line.Text == osm_staged::kWayEnd) text_ = TText::Records;
        break;
      case TText::LeftOutWay:
        if (line.Text == osm_staged::kWayEnd) text_ = TText::Records;
        break;
    }
  }
}

void TOsmJoinedNodes::Record(TTextWriter& output, TTextWriter& behind, const TLine& line) {
  const std::string_view location = line.Text.substr(1);
  switch (line.Text.front()) {
    case osm_staged::kVertex: {
      const std::int64_t id = Node(output, line.Key, location);
      if (way_.empty() || way_.back() != id) way_.push_back(id);
      break;
    }
    case osm_staged::kLoneNode: Node(output, line.Key, location); break;
    case osm_staged::kTaggedNode:
      // Whether its position is new or not, the tagged node is written here
      // with the next id; a new position takes it as its node.
      nodes_.FindOrAdd(line.Key, nextId_);
      NodeLine(output, nextId_++, location, ">");
      text_ = TText::Node;
      break;
    case osm_staged::kOpenWay: Way(behind, false); break;
    case osm_staged::kClosedWay: Way(behind, true); break;
    default: break;
  }
}

TPositionTable::TKey TOsmJoinedNodes::KeyOf(std::string_view location) {
  const std::size_t quote = location.find('"');
  return TPositionTable::KeyOf(location.substr(0, quote),
                               location.substr(quote + osm_staged::kLocationBetween.size()));
}

std::int64_t TOsmJoinedNodes::Node(TTextWriter& output, const TPositionTable::TKey& key,
                                   std::string_view location) {
  const TPositionTable::TFound found = nodes_.FindOrAdd(key, nextId_);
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
void TOsmJoinedNodes::Way(TTextWriter& behind, bool closed) {
  if (closed && !way_.empty() && way_.front() != way_.back()) way_.push_back(way_.front());
  if (way_.size() < 2) {
    text_ = TText::LeftOutWay;
    way_.clear();
    return;
  }
  line_ = R"(  <way id=")";
  AppendOsmId(line_, nextId_++);
  line_ += R"(" visible="true">)";
  behind.WriteLine(line_);
  for (const std::int64_t id : way_) {
    behind.ComposeLine([id](std::string& line) {
      line += R"(    <nd ref=")";
      AppendOsmId(line, id);
      line += R"("/>)";
    });
  }
  way_.clear();
  text_ = TText::Way;
}

}  // namespace vectrail
