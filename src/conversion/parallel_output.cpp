#include "conversion/parallel_output.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "writers/placing.h"
#include "writers/vertex_without_position.h"

namespace vectrail {

namespace {

// Drawings of empty entities: a batch's entities are held until its last
// task is written.
constexpr std::size_t kBatchEntities = 1024;
// Room for a task's text, more than an OSM node and its reference take;
// pages that the text does not reach are never touched.
constexpr std::size_t kTaskTextBytes = TParallelOutput::kTaskSteps * 128;

}  // namespace

struct TParallelOutput::TBatch {
  TEntityPlace First;
  TPolylines Entities;
};

// A task's text for the file and for the side file, or its failure.
struct TParallelOutput::TResult {
  TTextWriter Text;
  TTextWriter Deferred;
  std::exception_ptr Failure;
  TVertex FailedVertex;
};

// Formatting threads, each with its transformation, placing and formatter.
class TParallelOutput::TPool {
 public:
  struct TWorker {
    TWorker(const TTransformation& transform, std::unique_ptr<TEntityFormatter> formatter)
        : Transform(transform), Placing(Transform), Formatter(std::move(formatter)) {}
    TTransformation Transform;
    TPlacing Placing;
    std::unique_ptr<TEntityFormatter> Formatter;
  };
  using TJob = std::packaged_task<std::unique_ptr<TResult>(TWorker&)>;

  TPool(std::size_t threads, const TTransformation& transform,
        const TFormatterFactory& makeFormatter) {
    // Every worker is made before any thread starts.
    for (std::size_t i = 0; i < threads; ++i)
      workers_.push_back(std::make_unique<TWorker>(transform, makeFormatter()));
    for (const std::unique_ptr<TWorker>& worker : workers_)
      threads_.emplace_back([this, &worker = *worker] { Run(worker); });
  }
  // Jobs not yet begun are dropped: their futures tell a broken promise.
  ~TPool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  TPool(const TPool&) = delete;
  TPool& operator=(const TPool&) = delete;

  void Submit(TJob job) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    changed_.notify_one();
  }

 private:
  void Run(TWorker& worker) {
    for (;;) {
      TJob job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job(worker);
    }
  }

  std::vector<std::unique_ptr<TWorker>> workers_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TJob> jobs_;
  bool stopping_ = false;
};

TParallelOutput::TParallelOutput(TTextWriter& output, const TTransformation& transform,
                                 const TFormatterFactory& makeFormatter,
                                 std::unique_ptr<TSideFile> deferred, std::size_t threads)
    : output_(output),
      deferred_(std::move(deferred)),
      formatter_(makeFormatter()),
      batch_(std::make_shared<TBatch>()) {
  batch_->Entities.reserve(kBatchEntities);
  // The reader keeps a core busy; the writer mostly waits.
  if (threads == 0)
    threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  pool_ = std::make_unique<TPool>(threads, transform, makeFormatter);
  formatter_->Header(output_);
  writer_ = std::thread([this] { RunWriter(); });
}

TParallelOutput::~TParallelOutput() {
  StopWriter();
  pool_.reset();
}

void TParallelOutput::StopWriter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void TParallelOutput::Take(TPolyline&& entity) {
  batchSteps_ += EntitySteps(*formatter_, ViewOf(entity));
  batch_->Entities.push_back(std::move(entity));
  if (batchSteps_ >= kTaskSteps || batch_->Entities.size() >= kBatchEntities) HandOver();
}

void TParallelOutput::HandOver() {
  batch_->First = next_;
  next_.Index += batch_->Entities.size();
  for (const TPolyline& entity : batch_->Entities)
    next_.VerticesBefore += entity.Vertices.size();
  counts_ += CountEntities(batch_->Entities);
  const std::shared_ptr<const TBatch> batch = std::move(batch_);
  const std::size_t steps = batchSteps_;
  batch_ = std::make_shared<TBatch>();
  batch_->Entities.reserve(kBatchEntities);
  batchSteps_ = 0;

  for (std::size_t from = 0; from < steps; from += kTaskSteps) {
    const std::size_t to = std::min(steps, from + kTaskSteps);
    TPool::TJob job([batch, from, to](TPool::TWorker& worker) {
      auto result = std::make_unique<TResult>();
      result->Text.Reserve(kTaskTextBytes);
      try {
        FormatSteps({result->Text, result->Deferred}, worker.Placing, *worker.Formatter,
                    batch->Entities, batch->First, from, to);
      } catch (const TVertexWithoutPosition& vertex) {
        result->Failure = std::current_exception();
        result->FailedVertex = batch->Entities[vertex.EntityIndex() - batch->First.Index]
                                   .Vertices[vertex.VertexIndex()];
      } catch (...) {
        result->Failure = std::current_exception();
      }
      return result;
    });
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stopped_ || queue_.size() < kMaxTasks; });
      // After a failure nothing more is written: the task is dropped.
      if (stopped_) return;
      queue_.push_back(job.get_future());
    }
    changed_.notify_all();
    pool_->Submit(std::move(job));
  }
}

void TParallelOutput::Finish() {
  if (!batch_->Entities.empty()) HandOver();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    allHandedOver_ = true;
  }
  changed_.notify_all();
  writer_.join();
  if (failure_) std::rethrow_exception(failure_);
  if (deferred_) deferred_->AppendTo(output_);
  formatter_->Footer(output_);
}

// The writer alone writes, the queue's front first, which keeps the
// drawing's order.
void TParallelOutput::RunWriter() {
  for (;;) {
    std::future<std::unique_ptr<TResult>> next;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stopped_ || allHandedOver_ || !queue_.empty(); });
      if (stopped_ || queue_.empty()) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    changed_.notify_all();  // room in the queue
    const std::unique_ptr<TResult> result = next.get();
    if (!result->Failure) {
      try {
        output_.Write(result->Text.Bytes());
        if (deferred_) deferred_->Writer().Write(result->Deferred.Bytes());
      } catch (...) {
        result->Failure = std::current_exception();
      }
    }
    if (result->Failure) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure_ = result->Failure;
        failedVertex_ = result->FailedVertex;
        stopped_ = true;
      }
      changed_.notify_all();
      return;
    }
  }
}

}  // namespace vectrail
