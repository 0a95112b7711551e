#include "conversion/parallel_output.h"

#include <algorithm>
#include <string>
#include <utility>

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
// A chunk this much larger holds an entity of many thousand vertices: its
// text goes straight to the file, formatted by the helper once it is the
// chunk's turn, so that no text of the size of a whole entity waits in
// memory. Text memory beyond twice a chunk's room is given back.
constexpr std::size_t kStreamedChunkVertices = 4 * kChunkVertices;
constexpr std::size_t kKeptTextBytes = 2 * kChunkTextBytes;

}  // namespace

struct TParallelOutput::TChunk {
  enum class TState { Waiting, Formatting, Formatted };

  TEntityPlace First;
  std::size_t End = 0;  // the index after its last entity
  // Entities handed over while the list could still grow are views, their
  // layer names copied into `Layers`; the others are read from the list.
  bool FromViews = false;
  std::vector<TPolylineView> Views;
  std::string Layers;
  bool Streamed = false;  // formatted straight into the file, in turn
  TState State = TState::Waiting;
  TTextWriter Text;  // in memory
  std::exception_ptr Failure;
};

TParallelOutput::TParallelOutput(TTextWriter& output, const TPolylines& polylines,
                                 TEntityFormatter& formatter,
                                 TEntityFormatter& helperFormatter)
    : output_(output),
      polylines_(polylines),
      formatter_(formatter),
      helperFormatter_(helperFormatter) {
  formatter_.Header(output_);
  helper_ = std::thread([this] { RunHelper(); });
}

TParallelOutput::~TParallelOutput() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  if (helper_.joinable()) helper_.join();
}

void TParallelOutput::EntitiesFinished(std::size_t count) {
  count = std::min(count, polylines_.size());
  for (;;) {
    // A full queue: the rest waits for a later call, not in memory.
    if (ChunkFull()) {
      if (!HandOver(false)) return;
      continue;
    }
    if (scanned_.Index >= count) return;
    scanned_.VerticesBefore += polylines_[scanned_.Index].Vertices.size();
    ++scanned_.Index;
  }
}

bool TParallelOutput::ChunkFull() const {
  return scanned_.Index - handedOver_.Index >= kChunkEntities ||
         scanned_.VerticesBefore - handedOver_.VerticesBefore >= kChunkVertices;
}

bool TParallelOutput::HandOver(bool listFinal) {
  std::unique_ptr<TChunk> chunk;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_ || chunks_.size() >= kMaxChunks) return false;
    if (spare_.empty()) {
      chunk = std::make_unique<TChunk>();
      chunk->Text.Reserve(kChunkTextBytes);
    } else {
      chunk = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  chunk->First = handedOver_;
  chunk->End = scanned_.Index;
  chunk->Streamed =
      scanned_.VerticesBefore - handedOver_.VerticesBefore > kStreamedChunkVertices;
  chunk->State = TChunk::TState::Waiting;
  chunk->Failure = nullptr;
  chunk->FromViews = !listFinal;
  chunk->Views.clear();
  chunk->Layers.clear();
  if (chunk->FromViews) {
    std::size_t layerBytes = 0;
    for (std::size_t i = chunk->First.Index; i < chunk->End; ++i)
      layerBytes += polylines_[i].Layer.size();
    // Reserved whole, so that the views into it stay valid.
    chunk->Layers.reserve(layerBytes);
    for (std::size_t i = chunk->First.Index; i < chunk->End; ++i) {
      const TPolyline& polyline = polylines_[i];
      const std::size_t offset = chunk->Layers.size();
      chunk->Layers += polyline.Layer;
      chunk->Views.push_back({polyline.Closed,
                              std::string_view(chunk->Layers).substr(offset, polyline.Layer.size()),
                              polyline.Vertices});
    }
  }
  handedOver_ = scanned_;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    chunks_.push_back(std::move(chunk));
  }
  changed_.notify_all();
  return true;
}

void TParallelOutput::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stopped_) break;
    // The queue filled first, so that the helper finds work too.
    if (handedOver_.Index < polylines_.size() && chunks_.size() < kMaxChunks) {
      lock.unlock();
      while (scanned_.Index < polylines_.size() && !ChunkFull()) {
        scanned_.VerticesBefore += polylines_[scanned_.Index].Vertices.size();
        ++scanned_.Index;
      }
      // The list is final now: the chunk needs no views.
      HandOver(true);
      lock.lock();
      continue;
    }
    if (FormatWaitingChunk(lock, formatter_)) continue;
    if (handedOver_.Index == polylines_.size() && chunks_.empty()) break;
    changed_.wait(lock);
  }
  allHandedOver_ = true;
  lock.unlock();
  changed_.notify_all();
  helper_.join();
  if (failure_) std::rethrow_exception(failure_);
  formatter_.Footer(output_);
}

// Writing is the helper's alone, which keeps the chunks in order.
void TParallelOutput::RunHelper() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stopped_) return;
    if (!chunks_.empty() && chunks_.front()->Streamed &&
        chunks_.front()->State == TChunk::TState::Waiting) {
      TChunk& chunk = *chunks_.front();
      chunk.State = TChunk::TState::Formatting;
      lock.unlock();
      Format(chunk, helperFormatter_, output_);
      lock.lock();
      chunk.State = TChunk::TState::Formatted;
    }
    if (!chunks_.empty() && chunks_.front()->State == TChunk::TState::Formatted) {
      std::unique_ptr<TChunk> chunk = std::move(chunks_.front());
      chunks_.pop_front();
      if (chunk->Failure) {
        Stop(chunk->Failure);
        return;
      }
      lock.unlock();
      std::exception_ptr failure;
      try {
        if (!chunk->Streamed) output_.Write(chunk->Text.Bytes());
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (failure) {
        Stop(failure);
        return;
      }
      // A chunk whose text outgrew its room is not kept with that memory.
      if (chunk->Text.Bytes().size() <= kKeptTextBytes) spare_.push_back(std::move(chunk));
      changed_.notify_all();
      continue;
    }
    if (FormatWaitingChunk(lock, helperFormatter_)) continue;
    if (allHandedOver_ && chunks_.empty()) return;
    changed_.wait(lock);
  }
}

bool TParallelOutput::FormatWaitingChunk(std::unique_lock<std::mutex>& lock,
                                         TEntityFormatter& formatter) {
  const auto waiting = std::find_if(chunks_.begin(), chunks_.end(), [](const auto& chunk) {
    return chunk->State == TChunk::TState::Waiting && !chunk->Streamed;
  });
  if (waiting == chunks_.end()) return false;
  TChunk& chunk = **waiting;
  chunk.State = TChunk::TState::Formatting;
  lock.unlock();
  Format(chunk, formatter, chunk.Text);
  lock.lock();
  chunk.State = TChunk::TState::Formatted;
  changed_.notify_all();
  return true;
}

void TParallelOutput::Format(TChunk& chunk, TEntityFormatter& formatter, TTextWriter& target) {
  chunk.Text.Clear();
  try {
    TEntityPlace place = chunk.First;
    for (std::size_t i = 0; place.Index < chunk.End; ++i) {
      const TPolylineView entity = chunk.FromViews ? chunk.Views[i] : ViewOf(polylines_[place.Index]);
      formatter.Entity(target, place, entity);
      ++place.Index;
      place.VerticesBefore += entity.Vertices.size();
    }
  } catch (...) {
    chunk.Failure = std::current_exception();
  }
}

void TParallelOutput::Stop(std::exception_ptr failure) {
  if (!failure_) failure_ = std::move(failure);
  stopped_ = true;
  changed_.notify_all();
}

}  // namespace vectrail
