// Writes the output file on two threads. While the calling thread reads the
// drawing, a helper thread formats the entities that the reader has finished
// and writes their text; once the drawing is read, both threads format what
// is left. The text goes to the file in the drawing's order, so the file is
// byte for byte the one that one thread would write.
//
// Text waits in memory for at most a few chunks of entities, whatever the
// size of the drawing or of its entities; the entities handed over while the
// reader still grows its list travel as views, since the list may move its
// entries but not their vertices.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/drawing.h"
#include "core/text_writer.h"
#include "writers/entity_formatter.h"

namespace vectrail {

class TParallelOutput {
 public:
  // Writes the header at once. `helperFormatter` is used on the helper
  // thread only, `formatter` on the calling thread only. All five must
  // outlive this object.
  TParallelOutput(TTextWriter& output, const TPolylines& polylines,
                  TEntityFormatter& formatter, TEntityFormatter& helperFormatter);
  // Stops the helper and waits for it; whatever was not written stays so.
  ~TParallelOutput();
  TParallelOutput(const TParallelOutput&) = delete;
  TParallelOutput& operator=(const TParallelOutput&) = delete;

  // While reading, on the calling thread: the first `count` entities of the
  // list will not change any more, though the list may still grow.
  void EntitiesFinished(std::size_t count);
  // After reading, on the calling thread: formats the rest on both threads,
  // waits until every entity's text is written and writes the footer.
  // Raises the first failure in the drawing's order (TVertexWithoutPosition,
  // TIoError), whichever thread met it.
  void Finish();

 private:
  struct TChunk;

  // Hands entities [handedOver_, scanned_) to whichever thread formats them
  // first; false when the queue is full or the output stopped.
  bool HandOver(bool listFinal);
  bool ChunkFull() const;
  void RunHelper();
  // Formats the first waiting chunk unlocked; false when none waits.
  bool FormatWaitingChunk(std::unique_lock<std::mutex>& lock, TEntityFormatter& formatter);
  // Formats the chunk's entities into `target`: its own text, or the file.
  void Format(TChunk& chunk, TEntityFormatter& formatter, TTextWriter& target);
  void Stop(std::exception_ptr failure);

  TTextWriter& output_;
  const TPolylines& polylines_;
  TEntityFormatter& formatter_;
  TEntityFormatter& helperFormatter_;

  // Calling thread only: how far the list has been handed over.
  TEntityPlace handedOver_;
  TEntityPlace scanned_;  // finished and counted, the next chunk's end

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<TChunk>> chunks_;  // in the drawing's order
  std::vector<std::unique_ptr<TChunk>> spare_;   // written, memory kept
  bool allHandedOver_ = false;
  bool stopped_ = false;
  std::exception_ptr failure_;
  std::thread helper_;
};

}  // namespace vectrail
