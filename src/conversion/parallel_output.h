// Writes the output file on several threads, in the shape of a writer
// with a thread pool: the reader hands over each entity it has read whole;
// they are gathered into bounded tasks (a run of at most kTaskSteps of
// their text's steps: small entities batched, a large one split into
// ranges of its vertices), each submitted in the drawing's order to a pool
// of formatting threads, its future put in a bounded queue. One writer
// thread takes the futures from the queue's front in order, and alone
// writes their text. So the file is byte for byte the one that one thread
// would write, and the first failure in the drawing's order is the one
// raised.
//
// The queue is a ring of kMaxTasks places, each with its text's memory: a
// task formats into its place, which is only reused once the writer has
// written it. So text waits in memory for at most kMaxTasks tasks, and
// that memory is touched once, not for every task.
//
// What the correctness rests on:
//  - a task reads only its entities (shared with the other tasks of their
//    batch, as constants) and writes only its place, which nobody else
//    touches from its submission until its future is ready;
//  - each formatting thread has a transformation and formatter of its own;
//  - `output` and the side file are written by the writer thread only,
//    between the header and Finish's join, and by the calling thread
//    outside of that;
//  - the destructor joins the writer, then the pool, before any place goes.
//
// A formatter that defers text (GPX tracks behind its waypoints) has its
// deferred text written, in the same order, to a side file that is
// appended to the output before the footer.
//
// A formatter with an ordered stage (OSM's joined nodes) has its tasks'
// text passed through that stage by the writer thread, which alone uses
// it: the stage sees the text in the drawing's order, and the formatting
// threads do the placing and the numbers' text as before.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/drawing.h"
#include "core/side_file.h"
#include "core/text_writer.h"
#include "dxf/entity_reader.h"
#include "geodesy/transformation.h"
#include "writers/entity_formatter.h"

namespace vectrail {

class TParallelOutput : public TEntitySink {
 public:
  using TFormatterFactory = std::function<std::unique_ptr<TEntityFormatter>()>;

  // A task's steps; an OSM vertex takes two, a GPX one one.
  static constexpr std::size_t kTaskSteps = 4096;
  // Tasks whose text may wait, not yet written.
  static constexpr std::size_t kMaxTasks = 8;

  // Writes the header at once. Each formatting thread gets a copy of
  // `transform` and a formatter from `makeFormatter`, which is called here
  // only. `deferred` takes the deferred text; it is needed when the
  // formatters defer any. `output` must outlive this object.
  TParallelOutput(TTextWriter& output, const TTransformation& transform,
                  const TFormatterFactory& makeFormatter,
                  std::unique_ptr<TSideFile> deferred = nullptr, std::size_t threads = 0);
  // Stops every thread and waits for it; whatever was not written stays so.
  ~TParallelOutput() override;
  TParallelOutput(const TParallelOutput&) = delete;
  TParallelOutput& operator=(const TParallelOutput&) = delete;

  // On the calling thread, in the drawing's order.
  void Take(TPolyline&& entity) override;
  // After the last entity, on the calling thread: waits until every
  // entity's text is written and writes the footer. Raises the first
  // failure in the drawing's order (TVertexWithoutPosition, TIoError).
  void Finish();

  // The entities taken, by kind.
  const TEntityCounts& Counts() const noexcept { return counts_; }
  // After Finish raised TVertexWithoutPosition: that vertex as the drawing
  // gives it.
  const TVertex& FailedVertex() const noexcept { return failedVertex_; }

 private:
  struct TBatch;
  struct TPlace;
  class TPool;

  // Submits the batch taken so far as tasks, waiting while the queue is full.
  void HandOver();
  void RunWriter();
  void StopWriter();

  TTextWriter& output_;
  std::unique_ptr<TSideFile> deferred_;          // null when nothing is deferred
  std::unique_ptr<TEntityFormatter> formatter_;  // the calling thread's
  std::unique_ptr<TOrderedStage> stage_;         // the writer thread's; may be null

  // Calling thread only.
  std::shared_ptr<TBatch> batch_;  // the entities taken since the last hand-over
  std::size_t batchSteps_ = 0;
  TEntityPlace next_;      // where the next batch starts
  std::string lastLayer_;  // of the last entity handed over
  TEntityCounts counts_;

  std::unique_ptr<TPool> pool_;

  std::mutex mutex_;
  std::condition_variable changed_;
  // Task n goes to place n % kMaxTasks.
  std::array<std::unique_ptr<TPlace>, kMaxTasks> places_;
  std::size_t submitted_ = 0;  // tasks
  std::size_t written_ = 0;    // tasks; the writer alone counts them
  bool allHandedOver_ = false;
  bool stopped_ = false;  // after a failure, or when abandoned
  std::exception_ptr failure_;
  TVertex failedVertex_;
  std::thread writer_;
};

}  // namespace vectrail
