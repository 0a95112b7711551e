// The line readers over a list of groups, before any flattening or
// placement: what each reads into its line work, by hand from the groups.
#include "dxf/line_readers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dxf/block_replay.h"

namespace vectrail::extraction {
namespace {

// The groups as if read from a drawing that holds nothing else: group i's
// value is on line 2i + 2. The first is current, as the pass leaves the
// entity's group 0 to its reader.
class TListGroups final : public TGroupSource {
 public:
  explicit TListGroups(std::vector<TItem> groups) : groups_(std::move(groups)) { Show(0); }
  bool Next() override {
    if (at_ + 1 >= groups_.size()) return false;
    Show(at_ + 1);
    return true;
  }

 private:
  void Show(std::size_t at) {
    at_ = at;
    group_ = &groups_[at];
    line_ = static_cast<std::int32_t>(2 * at + 2);
  }
  std::vector<TItem> groups_;
  std::size_t at_ = 0;
};

// "(x y z)@line" per vertex, then the bulges, the extrusion and the closed
// flag.
std::string Describe(const TLineWork& work) {
  std::ostringstream out;
  for (std::size_t i = 0; i < work.Vertices.size(); ++i) {
    const TVertex& v = work.Vertices[i];
    out << '(' << v.X << ' ' << v.Y << ' ' << v.Z << ")@" << work.Lines[i] << ' ';
  }
  out << "bulges";
  for (const double bulge : work.Bulges) out << ' ' << bulge;
  out << " extrusion " << work.Extrusion.X << ' ' << work.Extrusion.Y << ' ' << work.Extrusion.Z
      << (work.Closed ? " closed" : " open");
  return out.str();
}

TEST(ReadLwPolylineGroups, ReadsVerticesAtTheElevationWithBulgesAndExtrusion) {
  const std::vector<TItem> groups{{0, "LWPOLYLINE"}, {8, "A"},    {90, "2"},  {70, "1"},
                                  {38, "5"},         {10, "1"},   {20, "2"},  {42, "0.5"},
                                  {10, "3"},         {20, "4"},   {42, "-1"}, {210, "0"},
                                  {220, "0"},        {230, "-1"}, {0, "LINE"}};
  for (const bool readBulges : {true, false}) {
    TListGroups source(groups);
    TCommonGroups layer;
    TPreviousPoint previous;
    TLwPolylineGroups read;
    EXPECT_EQ(ReadLwPolylineGroups(source, layer, readBulges, previous, read),
              TEntityEnd::AtNextEntity);
    EXPECT_EQ(layer.Layer, "A");
    EXPECT_TRUE(read.Whole);
    EXPECT_EQ(Describe(read.Work),
              readBulges ? "(1 2 5)@12 (3 4 5)@18 bulges 0.5 -1 extrusion 0 0 -1 closed"
                         : "(1 2 5)@12 (3 4 5)@18 bulges extrusion 0 0 -1 closed");
    EXPECT_EQ(previous.X, 3.0);
    EXPECT_EQ(previous.Y, 4.0);
  }
}

TEST(ReadLwPolylineGroups, TellsWhereAVertexLacksItsY) {
  TListGroups source({{0, "LWPOLYLINE"}, {90, "1"}, {10, "1"}, {30, "2"}, {0, "LINE"}});
  TCommonGroups layer;
  TPreviousPoint previous;
  TLwPolylineGroups read;
  EXPECT_EQ(ReadLwPolylineGroups(source, layer, true, previous, read), TEntityEnd::Failed);
  EXPECT_EQ(read.MissingYLine, 8);
  EXPECT_FALSE(read.Whole);
}

// A VERTEX without its 10 repeats the X read before it and is located at
// its first coordinate; one without 30 lies at the POLYLINE's elevation.
TEST(ReadPolylineGroups, ReadsVerticesUpToTheSequenceEnd) {
  struct TCase {
    const char* Flags;
    bool IsMesh;
    std::string Work;
  };
  const TCase cases[] = {
      {"1", false, "(4 9 7)@14 (2 3 1)@20 bulges 0.25 0 extrusion 0 1 0 closed"},
      // A 3D POLYLINE's vertices are world coordinates: no elevation, no
      // extrusion.
      {"8", false, "(4 9 0)@14 (2 3 1)@20 bulges 0.25 0 extrusion 0 0 1 open"},
      // A mesh's vertices leave only the point they end at.
      {"16", true, "bulges extrusion 0 1 0 open"},
  };
  for (const TCase& c : cases) {
    TListGroups source({{0, "POLYLINE"},
                        {70, c.Flags},
                        {30, "7"},
                        {220, "1"},
                        {230, "0"},
                        {0, "VERTEX"},
                        {20, "9"},
                        {42, "0.25"},
                        {0, "VERTEX"},
                        {10, "2"},
                        {20, "3"},
                        {30, "1"},
                        {0, "SEQEND"}});
    TCommonGroups layer;
    TPreviousPoint previous{4.0, 6.0};
    TPolylineGroups read;
    EXPECT_EQ(ReadPolylineGroups(source, layer, true, previous, read), TEntityEnd::Finished)
        << c.Flags;
    EXPECT_EQ(read.IsMesh, c.IsMesh) << c.Flags;
    EXPECT_EQ(Describe(read.Work), c.Work) << c.Flags;
    EXPECT_EQ(previous.X, 2.0) << c.Flags;
    EXPECT_EQ(previous.Y, 3.0) << c.Flags;
  }
}

// AutoCAD 2.x order; the first of each coordinate counts.
TEST(ReadLineGroups, TakesBothPointsOrNone) {
  struct TCase {
    std::vector<TItem> Groups;
    std::string Work;
    double PreviousX;
  };
  const TCase cases[] = {
      {{{0, "LINE"}, {10, "1"}, {11, "3"}, {20, "2"}, {21, "4"}, {10, "9"}, {0, "EOF"}},
       "(1 2 0)@4 (3 4 0)@6 bulges extrusion 0 0 1 open",
       3.0},
      {{{0, "LINE"}, {10, "1"}, {11, "3"}, {20, "2"}, {31, "4"}, {0, "EOF"}},
       "bulges extrusion 0 0 1 open",
       -1.0},
  };
  for (const TCase& c : cases) {
    TListGroups source(c.Groups);
    TCommonGroups layer;
    TPreviousPoint previous{-1.0, -1.0};
    TLineWork read;
    EXPECT_EQ(ReadLineGroups(source, layer, previous, read), TEntityEnd::AtNextEntity);
    EXPECT_EQ(Describe(read), c.Work);
    EXPECT_EQ(previous.X, c.PreviousX);
  }
}

// Each copy reads the block from its first group; past the end the
// closing ENDBLK repeats, so that no reader runs off the block.
TEST(TBlockReplay, RepeatsTheBlockPerPlacementAndHoldsAtItsEnd) {
  TBlockDefinition block;
  block.Keep({10, "1"}, 7);
  block.Keep({0, "ENDBLK"}, 9);
  TBlockReplay replay(block, std::vector<TAffine>(2), "L");
  std::vector<std::int32_t> lines;
  for (int copy = 0; copy < 2; ++copy) {
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(replay.Next());
      lines.push_back(replay.Line());
    }
    EXPECT_EQ(replay.Group().Value, "ENDBLK");
    EXPECT_EQ(replay.NextCopy(), copy == 0);
  }
  EXPECT_EQ(lines, (std::vector<std::int32_t>{7, 9, 9, 7, 9, 9}));
}

}  // namespace
}  // namespace vectrail::extraction
