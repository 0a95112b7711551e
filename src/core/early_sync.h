// Flushes a file's data to the device on a thread of its own while the file
// is still being written, so that the flush before it is committed has
// little left to do: on the development machine the final fdatasync of a
// 190 MB output took 0.12 s of a 1.5 s run, and 0.01 s after early flushes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "core/file_system.h"

namespace vectrail {

class TEarlySync {
 public:
  // Flushes after each `interval` bytes written.
  TEarlySync(TFileSystem& fileSystem, int descriptor, std::uint64_t interval);
  TEarlySync(const TEarlySync&) = delete;
  TEarlySync& operator=(const TEarlySync&) = delete;
  ~TEarlySync();

  // Counts bytes written; asks for a flush when an interval is full. The
  // thread starts with the first flush, so that small files have none.
  void Written(std::uint64_t bytes);
  // Waits for the flushes asked for and ends the thread; returns the errno of
  // the first flush that failed, or 0. The descriptor may be closed after.
  int Stop();

 private:
  void Run();

  TFileSystem& fileSystem_;
  const int descriptor_;
  const std::uint64_t interval_;
  std::uint64_t unflushed_ = 0;

  std::mutex mutex_;
  std::condition_variable wanted_;
  bool requested_ = false;
  bool stopping_ = false;
  int error_ = 0;
  std::thread thread_;
};

}  // namespace vectrail
