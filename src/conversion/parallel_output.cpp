#include "conversion/parallel_output.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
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
  std::string PreviousLayer;  // First's, kept here while the batch lives
  TEntityPlace First;
  TPolylines Entities;
};

// A place in the queue: a task's text for the file and for the side file,
// and the future that tells when they are ready or raises the task's
// failure.
struct TParallelOutput::TPlace {
  std::future<void> Done;
  TTextWriter Text;
  TTextWriter Deferred;
  TVertex FailedVertex;  // when the task raised TVertexWithoutPosition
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
  using TJob = std::packaged_task<void(TWorker&)>;

  TPool(std::size_t threads, const TTransformation& transform,
        const TFormatterFactory& makeFormatter) {
    // Every worker is made before any thread starts.
    for (std::size_t i = 0; i < threads; ++i)
      workers_.push_back(std::make_unique<TWorker>(transform, makeFormatter()));
    for (const std::unique_ptr<TWorker>& worker : workers_)
      threads_.emplace_back([this, &worker = *worker] { Run(worker); });
  }
  // Jobs not yet begun are dropped.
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

namespace {

// What an ordered stage put behind, in the side file.
class TSideFileBehind final : public TBehind {
 public:
  explicit TSideFileBehind(TSideFile& file) : file_(file) {}
  void AppendAll(TTextWriter& output) override { file_.AppendTo(output); }
  void AppendPart(TTextWriter& output, std::uint64_t offset, std::uint64_t length) override {
    file_.AppendPart(output, offset, length);
  }

 private:
  TSideFile& file_;
};

}  // namespace

TParallelOutput::TParallelOutput(TTextWriter& output, const TTransformation& transform,
                                 const TFormatterFactory& makeFormatter,
                                 std::unique_ptr<TSideFile> deferred, std::size_t threads)
    : output_(output),
      deferred_(std::move(deferred)),
      formatter_(makeFormatter()),
      stage_(formatter_->MakeOrderedStage()),
      batch_(std::make_shared<TBatch>()) {
  // Deferred text with nowhere to go would be lost without a word.
  if (formatter_->Defers() && !deferred_)
    throw std::invalid_argument("a formatter that defers text needs a side file");
  batch_->Entities.reserve(kBatchEntities);
  for (std::unique_ptr<TPlace>& place : places_) {
    place = std::make_unique<TPlace>();
    place->Text.Reserve(kTaskTextBytes);
  }
  // A formatting thread a core, the reader and the writer beside them: the
  // writer mostly waits, and the reader waits once the queue is full.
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
  batch_->PreviousLayer = lastLayer_;
  batch_->First = next_;
  batch_->First.PreviousLayer = batch_->PreviousLayer;
  lastLayer_ = batch_->Entities.back().Layer;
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
    TPool::TJob job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stopped_ || submitted_ - written_ < kMaxTasks; });
      // After a failure nothing more is written: the task is dropped.
      if (stopped_) return;
      TPlace& place = *places_[submitted_ % kMaxTasks];
      job = TPool::TJob([&place, batch, from, to](TPool::TWorker& worker) {
        place.Text.Clear();
        place.Deferred.Clear();
        try {
          FormatSteps({place.Text, place.Deferred}, worker.Placing, *worker.Formatter,
                      batch->Entities, batch->First, from, to);
        } catch (const TVertexWithoutPosition& vertex) {
          place.FailedVertex = batch->Entities[vertex.EntityIndex() - batch->First.Index]
                                   .Vertices[vertex.VertexIndex()];
          throw;
        }
      });
      place.Done = job.get_future();
      ++submitted_;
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
  if (stage_ && deferred_) {
    TSideFileBehind behind(*deferred_);
    stage_->Finish(output_, behind);
  } else if (deferred_) {
    deferred_->AppendTo(output_);
  }
  formatter_->Closing(output_, next_.Index);
}

// The writer alone writes, in the order of submission, which is the
// drawing's.
void TParallelOutput::RunWriter() {
  for (;;) {
    TPlace* place = nullptr;
    std::future<void> done;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock,
                    [this] { return stopped_ || allHandedOver_ || written_ < submitted_; });
      if (stopped_ || written_ == submitted_) return;
      place = places_[written_ % kMaxTasks].get();
      done = std::move(place->Done);
    }
    try {
      done.get();
      if (stage_)
        stage_->Write(output_, deferred_ ? deferred_->Writer() : output_, place->Text.Bytes());
      else
        output_.Write(place->Text.Bytes());
      if (deferred_) deferred_->Writer().Write(place->Deferred.Bytes());
    } catch (...) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure_ = std::current_exception();
        failedVertex_ = place->FailedVertex;
        stopped_ = true;
      }
      changed_.notify_all();
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ++written_;
    }
    changed_.notify_all();  // room in the queue
  }
}

}  // namespace vectrail
