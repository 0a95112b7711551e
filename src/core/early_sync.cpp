#include "core/early_sync.h"

#include <cerrno>

namespace vectrail {

TEarlySync::TEarlySync(TFileSystem& fileSystem, int descriptor, std::uint64_t interval)
    : fileSystem_(fileSystem), descriptor_(descriptor), interval_(interval) {}

TEarlySync::~TEarlySync() { Stop(); }

void TEarlySync::Written(std::uint64_t bytes) {
  unflushed_ += bytes;
  if (unflushed_ < interval_) return;
  unflushed_ = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    requested_ = true;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wanted_.notify_one();
}

int TEarlySync::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wanted_.notify_one();
  if (thread_.joinable()) thread_.join();
  return error_;
}

// A flush asked for while one is under way is one more afterwards: it
// takes what was written meanwhile. One asked for is done also when the
// stop comes first: it is part of the last flush's work anyway.
void TEarlySync::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wanted_.wait(lock, [this] { return requested_ || stopping_; });
    if (!requested_) return;
    requested_ = false;
    lock.unlock();
    const int error = fileSystem_.Fdatasync(descriptor_) == 0 ? 0 : errno;
    lock.lock();
    if (error != 0 && error_ == 0) error_ = error;
  }
}

}  // namespace vectrail
