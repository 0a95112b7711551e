// OSM's nodes shared where vertices are written at the same position: the
// ordered stage (TOrderedStage) of the OSM formatter with joined nodes. The
// formatting threads write a staged text of records, a line each; this
// stage, in the drawing's order, gives each position its node once, the ids
// from one counter in the order written, and writes each way through its
// nodes. Every node comes before every way, as osmium and other tools
// expect of a file: the ways go behind, into the side file. Its memory
// grows with the distinct positions only (TPositionTable) and the ids of
// the entity at hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_writer.h"
#include "writers/entity_formatter.h"
#include "writers/position_table.h"

namespace vectrail {

// The staged records: a kind letter, then for a position its location as
// the node writes it (`LAT" lon="LON`). After a tagged node's and a way's
// record comes the file's own text (tags), copied as it is, up to the
// node's or way's end line.
namespace osm_staged {
inline constexpr char kVertex = 'V';      // a vertex of the way that follows
inline constexpr char kLoneNode = 'N';    // a point without tags
inline constexpr char kTaggedNode = 'T';  // a point whose tags and `  </node>` follow
inline constexpr char kOpenWay = 'W';     // the way's end; its tags and `  </way>` follow
inline constexpr char kClosedWay = 'C';   // the same for a closed way
inline constexpr std::string_view kLocationBetween = R"(" lon=")";
inline constexpr std::string_view kNodeEnd = "  </node>";
inline constexpr std::string_view kWayEnd = "  </way>";
}  // namespace osm_staged

// A point with tags is a node of its own where a node already stands at its
// position (its tags cannot go into a node already written); otherwise it
// is that position's node, which later ways and points share.
class TOsmJoinedNodes final : public TOrderedStage {
 public:
  void Write(TTextWriter& output, TTextWriter& behind, std::string_view staged) override;

 private:
  // What the staged lines are: records, or the text of a node or way.
  enum class TText { Records, Node, Way, LeftOutWay };

  struct TLine {
    std::string_view Bytes;   // with its line end
    std::string_view Text;    // without
    bool Positioned = false;  // a record of a position, whose key follows
    TPositionTable::TKey Key;
  };

  void Record(TTextWriter& output, TTextWriter& behind, const TLine& line);
  static TPositionTable::TKey KeyOf(std::string_view location);
  // The position's node, written when the position is new.
  std::int64_t Node(TTextWriter& output, const TPositionTable::TKey& key,
                    std::string_view location);
  void NodeLine(TTextWriter& output, std::int64_t id, std::string_view location,
                std::string_view end);
  void Way(TTextWriter& behind, bool closed);

  TPositionTable nodes_;
  std::int64_t nextId_ = 1;
  std::vector<std::int64_t> way_;  // the way's nodes so far, none twice in a row
  TText text_ = TText::Records;
  std::vector<TLine> lines_;  // of the staged text at hand
  std::string line_;
};

}  // namespace vectrail
