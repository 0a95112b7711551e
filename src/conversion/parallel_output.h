// Writes the output file on two threads. The reader hands over each entity
// it has read whole; they go, a chunk at a time, into a bounded queue of
// formatting tasks in the drawing's order. Either thread may format a task
// into its own text, but only the helper thread writes, taking the tasks
// from the front of the queue in order: a task still unformatted when its
// turn comes the helper formats straight into the file. So the file is byte
// for byte the one that one thread would write, and the first failure in the
// drawing's order is the one raised.
//
// The queue holds at most a few chunks: text waits in memory for no more
// than that, and the reader, once the queue is full, formats a waiting task
// itself or waits. A chunk that holds an entity of many thousand vertices
// is never formatted out of turn, so that no text of a whole entity's size
// waits in memory.
//
// A formatter that defers text (GPX tracks behind its waypoints) has its
// deferred text written, in the same order, to a side file that is
// appended to the output before the footer.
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
#include "core/side_file.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "writers/entity_formatter.h"

namespace vectrail {

class TParallelOutput : public TEntitySink {
 public:
  // Writes the header at once. `helperFormatter` is used on the helper
  // thread only, `formatter` on the calling thread only. `deferred` takes
  // the deferred text; it is needed when the formatters defer any. All must
  // outlive this object.
  TParallelOutput(TTextWriter& output, TEntityFormatter& formatter,
                  TEntityFormatter& helperFormatter, TSideFile* deferred = nullptr);
  // Stops the helper and waits for it; whatever was not written stays so.
  ~TParallelOutput() override;
  TParallelOutput(const TParallelOutput&) = delete;
  TParallelOutput& operator=(const TParallelOutput&) = delete;

  // On the calling thread, in the drawing's order.
  void Take(TPolyline&& entity) override;
  // After the last entity, on the calling thread: formats the rest on both
  // threads, waits until every entity's text is written and writes the
  // footer. Raises the first failure in the drawing's order
  // (TVertexWithoutPosition, TIoError), whichever thread met it.
  void Finish();

  // The entities taken, by kind.
  const TEntityCounts& Counts() const noexcept { return counts_; }
  // After Finish raised TVertexWithoutPosition: that vertex as the drawing
  // gives it.
  const TVertex& FailedVertex() const noexcept { return failedVertex_; }

 private:
  struct TTask;

  // Queues the chunk taken so far, waiting while the queue is full.
  void HandOver();
  void RunWriter();
  // Formats the oldest task that no thread has taken into its own text;
  // false when there is none.
  bool FormatUnclaimed(std::unique_lock<std::mutex>& lock, TEntityFormatter& formatter);
  void Stop(const TTask& failed);
  TTextWriter* DeferredWriter() const;  // the side file's, or null

  TTextWriter& output_;
  TEntityFormatter& formatter_;
  TEntityFormatter& helperFormatter_;
  TSideFile* deferred_;  // null when nothing is deferred

  // Calling thread only.
  std::unique_ptr<TTask> chunk_;  // the entities taken since the last hand-over
  TEntityPlace next_;             // where the chunk starts
  TEntityCounts counts_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<TTask>> queue_;   // in the drawing's order, not yet written
  std::deque<TTask*> unclaimed_;               // of those, the ones no thread formats yet
  std::vector<std::unique_ptr<TTask>> spare_;  // written, their memory kept
  bool allHandedOver_ = false;
  bool stopped_ = false;
  std::exception_ptr failure_;
  TVertex failedVertex_;
  std::thread helper_;
};

}  // namespace vectrail
