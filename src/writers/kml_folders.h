// KML's Folders, one per layer, whatever order the drawing's entities of
// different layers come in: the ordered stage of the KML formatter. The
// Placemarks of the first layer go straight into the file; those of every
// other layer go behind, into the side file, and are read back layer by
// layer at the end. Memory grows with the layers' runs of entities only,
// a few numbers each, never with the Placemarks' text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text_writer.h"
#include "writers/entity_formatter.h"

namespace vectrail {

// The staged text: a layer's Folder line (`<Folder><name>LAYER</name>`,
// the name as XML text) before each run of its entities, then their
// Placemarks' lines.
inline constexpr std::string_view kKmlFolderStart = "<Folder><name>";

class TKmlFolders final : public TOrderedStage {
 public:
  void Write(TTextWriter& output, TTextWriter& behind, std::string_view staged) override;
  void Finish(TTextWriter& output, TBehind& behind) override;

 private:
  struct TPart {
    std::uint64_t Offset = 0;
    std::uint64_t Length = 0;
  };
  struct TLayer {
    std::string FolderLine;    // without its line end
    std::vector<TPart> Parts;  // in the side file, in the drawing's order
  };

  void StartLayer(TTextWriter& output, std::string_view folderLine);
  void Emit(TTextWriter& output, TTextWriter& behind, std::string_view text);

  std::unordered_map<std::string, std::size_t> byFolderLine_;
  std::vector<TLayer> layers_;  // in the order first met; the first is in the file
  std::size_t current_ = 0;
  std::uint64_t behindBytes_ = 0;  // written to the side file so far
};

}  // namespace vectrail
