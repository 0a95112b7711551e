/*
 * Splits the staged text at its Folder lines and sorts the runs by layer. Write sends the first
 * layer's text to the output and the others' to the side file, noting offset and length; Finish
 * copies those back a layer at a time. The current layer and the byte count carry over from one
 * Write to the next, so the staged texts must come in order.
 */
#include "writers/kml_folders.h"

namespace vectrail {

// Runs of lines between Folder lines are handed on whole: a run of one
// layer is most of a drawing.
void TKmlFolders::Write(TTextWriter& output, TTextWriter& behind, std::string_view staged) {
  const std::string lineThenFolder = std::string("\n") + std::string(kKmlFolderStart);
  while (!staged.empty()) {
    if (staged.starts_with(kKmlFolderStart)) {
      const std::size_t newline = staged.find('\n');
      std::string_view line = staged.substr(0, newline);
      if (line.ends_with('\r')) line.remove_suffix(1);
      StartLayer(output, line);
      staged.remove_prefix(newline == std::string_view::npos ? staged.size() : newline + 1);
      continue;
    }
    const std::size_t next = staged.find(lineThenFolder);
    // One past the newline, so that the run keeps its last line end and the next turn starts at
    // the Folder line.
    const std::size_t run = next == std::string_view::npos ? staged.size() : next + 1;
    Emit(output, behind, staged.substr(0, run));
    staged.remove_prefix(run);
  }
}

void TKmlFolders::StartLayer(TTextWriter& output, std::string_view folderLine) {
  const auto [found, added] =
      byFolderLine_.try_emplace(std::string(folderLine), layers_.size());
  current_ = found->second;
  if (!added) return;
  layers_.push_back({std::string(folderLine), {}});
  // The first layer's Folder is the file's own, open until the end.
  if (current_ == 0) output.WriteLine(folderLine);
}

void TKmlFolders::Emit(TTextWriter& output, TTextWriter& behind, std::string_view text) {
  if (current_ == 0) {
    output.Write(text);
    return;
  }
  std::vector<TPart>& parts = layers_[current_].Parts;
  // The part grows if nothing else went behind since: runs of 100 and 50 bytes around one of the
  // first layer make {0, 150}; with 40 bytes of a third layer between them, {0, 100} and {140,
  // 50}.
  if (!parts.empty() && parts.back().Offset + parts.back().Length == behindBytes_)
    parts.back().Length += text.size();
  else
    parts.push_back({behindBytes_, text.size()});
  behind.Write(text);
  behindBytes_ += text.size();
}

void TKmlFolders::Finish(TTextWriter& output, TBehind& behind) {
  if (layers_.empty()) return;
  output.WriteLine("</Folder>");
  for (std::size_t layer = 1; layer < layers_.size(); ++layer) {
    output.WriteLine(layers_[layer].FolderLine);
    for (const TPart& part : layers_[layer].Parts)
      behind.AppendPart(output, part.Offset, part.Length);
    output.WriteLine("</Folder>");
  }
}

}  // namespace vectrail
