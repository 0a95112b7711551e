#include "conversion/parallel_output.h"

#include <string>
#include <utility>

#include "writers/vertex_without_position.h"

namespace vectrail {

namespace {

// A chunk's text is 60 (GPX) to 110 (OSM) bytes a vertex: a quarter to half
// a megabyte, eight chunks waiting at most. Small enough that little fresh
// memory is touched and the last chunks are shared out well, large enough
// that handing over costs little beside the formatting (measured: 8,192
// vertices in four chunks was slower on the small benchmark drawing, 4,096
// in four on the large one).
constexpr std::size_t kChunkVertices = 4096;
constexpr std::size_t kChunkEntities = 1024;  // drawings of empty entities
// Room for a chunk's text, more than an OSM node and its reference take a
// vertex; pages that the text does not reach are never touched.
constexpr std::size_t kChunkTextBytes = kChunkVertices * 128;
constexpr std::size_t kMaxChunks = 8;
// A chunk this much larger holds an entity of many thousand vertices: only
// the helper formats it, in its turn, straight into the file. Text memory
// beyond twice a chunk's room is given back.
constexpr std::size_t kStreamedChunkVertices = 4 * kChunkVertices;
constexpr std::size_t kKeptTextBytes = 2 * kChunkTextBytes;

}  // namespace

// A chunk of entities and, once a thread has formatted it out of turn, its
// text (and deferred text) or its failure.
struct TParallelOutput::TTask {
  TEntityPlace First;
  TPolylines Entities;
  std::size_t Vertices = 0;
  bool Streamed = false;   // formatted by the helper only, in its turn
  bool Formatted = false;  // out of turn: `Text` or `Failure` holds the result
  TTextWriter Text;
  TTextWriter DeferredText;
  std::exception_ptr Failure;
  TVertex FailedVertex;

  // Formats the entities into `target`, the deferred ones into `deferred`
  // when there is that: the task's texts, or the files.
  void Format(TEntityFormatter& formatter, TTextWriter& target, TTextWriter* deferred) {
    TEntityPlace place = First;
    try {
      for (const TPolyline& entity : Entities) {
        const TPolylineView view = ViewOf(entity);
        formatter.Entity(deferred != nullptr && formatter.Deferred(view) ? *deferred : target,
                         place, view);
        ++place.Index;
        place.VerticesBefore += entity.Vertices.size();
      }
    } catch (TVertexWithoutPosition& vertex) {
      const TPolyline& entity = Entities[vertex.EntityIndex() - First.Index];
      const std::size_t i = vertex.VertexIndex();
      vertex.Locate(entity.Vertices[i], i < entity.Lines.size() ? entity.Lines[i] : 0);
      Failure = std::current_exception();
      FailedVertex = entity.Vertices[i];
    } catch (...) {
      Failure = std::current_exception();
    }
  }
};

TParallelOutput::TParallelOutput(TTextWriter& output, TEntityFormatter& formatter,
                                 TEntityFormatter& helperFormatter, TSideFile* deferred)
    : output_(output),
      formatter_(formatter),
      helperFormatter_(helperFormatter),
      deferred_(deferred),
      chunk_(std::make_unique<TTask>()) {
  chunk_->Entities.reserve(kChunkEntities);
  chunk_->Text.Reserve(kChunkTextBytes);
  formatter_.Header(output_);
  helper_ = std::thread([this] { RunWriter(); });
}

TParallelOutput::~TParallelOutput() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  if (helper_.joinable()) helper_.join();
}

void TParallelOutput::Take(TPolyline&& entity) {
  chunk_->Vertices += entity.Vertices.size();
  chunk_->Entities.push_back(std::move(entity));
  if (chunk_->Entities.size() >= kChunkEntities || chunk_->Vertices >= kChunkVertices)
    HandOver();
}

void TParallelOutput::HandOver() {
  TTask& task = *chunk_;
  task.First = next_;
  task.Streamed = task.Vertices > kStreamedChunkVertices;
  next_.Index += task.Entities.size();
  next_.VerticesBefore += task.Vertices;
  counts_ += CountEntities(task.Entities);
  std::unique_ptr<TTask> spare;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopped_ && queue_.size() >= kMaxChunks) {
      if (!FormatUnclaimed(lock, formatter_)) changed_.wait(lock);
    }
    // After a failure nothing more is written: the chunk is dropped.
    if (stopped_) {
      task.Entities.clear();
      task.Vertices = 0;
      return;
    }
    if (!task.Streamed) unclaimed_.push_back(&task);
    queue_.push_back(std::move(chunk_));
    if (!spare_.empty()) {
      spare = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  changed_.notify_all();
  if (spare) {
    // Its entities go here, on the thread that made them and makes the next.
    spare->Entities.clear();
    spare->Vertices = 0;
    spare->Formatted = false;
    spare->Text.Clear();
    spare->DeferredText.Clear();
    spare->Failure = nullptr;
    chunk_ = std::move(spare);
  } else {
    chunk_ = std::make_unique<TTask>();
    chunk_->Entities.reserve(kChunkEntities);
    chunk_->Text.Reserve(kChunkTextBytes);
  }
}

void TParallelOutput::Finish() {
  if (!chunk_->Entities.empty()) HandOver();
  std::unique_lock<std::mutex> lock(mutex_);
  allHandedOver_ = true;
  changed_.notify_all();
  while (!stopped_ && FormatUnclaimed(lock, formatter_)) {
  }
  lock.unlock();
  helper_.join();
  if (failure_) std::rethrow_exception(failure_);
  if (deferred_ != nullptr) deferred_->AppendTo(output_);
  formatter_.Footer(output_);
}

// The helper alone writes, the queue's front first, which keeps the drawing's
// order.
void TParallelOutput::RunWriter() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stopped_) return;
    if (queue_.empty()) {
      if (allHandedOver_) return;
      changed_.wait(lock);
      continue;
    }
    TTask& front = *queue_.front();
    const bool unclaimed =
        front.Streamed || (!unclaimed_.empty() && unclaimed_.front() == &front);
    if (!unclaimed && !front.Formatted) {
      // The other thread formats it: a later one meanwhile, or wait.
      if (!FormatUnclaimed(lock, helperFormatter_)) changed_.wait(lock);
      continue;
    }
    if (unclaimed && !front.Streamed) unclaimed_.pop_front();
    std::unique_ptr<TTask> task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    changed_.notify_all();  // room in the queue
    if (unclaimed) {
      task->Format(helperFormatter_, output_, DeferredWriter());
    } else if (!task->Failure) {
      try {
        output_.Write(task->Text.Bytes());
        if (deferred_ != nullptr) deferred_->Writer().Write(task->DeferredText.Bytes());
      } catch (...) {
        task->Failure = std::current_exception();
      }
    }
    // Neither a giant entity nor text that outgrew its room is kept.
    if (!task->Failure && (task->Streamed || task->Text.Bytes().size() > kKeptTextBytes ||
                           task->DeferredText.Bytes().size() > kKeptTextBytes))
      task.reset();
    lock.lock();
    if (!task) continue;
    if (task->Failure) {
      Stop(*task);
      return;
    }
    spare_.push_back(std::move(task));
  }
}

TTextWriter* TParallelOutput::DeferredWriter() const {
  return deferred_ != nullptr ? &deferred_->Writer() : nullptr;
}

bool TParallelOutput::FormatUnclaimed(std::unique_lock<std::mutex>& lock,
                                      TEntityFormatter& formatter) {
  if (unclaimed_.empty()) return false;
  TTask& task = *unclaimed_.front();
  unclaimed_.pop_front();
  lock.unlock();
  task.Format(formatter, task.Text, deferred_ != nullptr ? &task.DeferredText : nullptr);
  lock.lock();
  task.Formatted = true;
  changed_.notify_all();
  return true;
}

void TParallelOutput::Stop(const TTask& failed) {
  failure_ = failed.Failure;
  failedVertex_ = failed.FailedVertex;
  stopped_ = true;
  changed_.notify_all();
}

}  // namespace vectrail
