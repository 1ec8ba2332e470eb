#pragma once

// Copies the settings store's write-ahead journal into the main file on a thread of its own,
// so the game thread never waits for the copy and its fsync.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/settings/sqlite_handle.h"

namespace platform {

class WalCheckpointer {
 public:
  // Opens a second connection to the store at `path` (already created) and starts the thread.
  static std::unique_ptr<WalCheckpointer> Start(const std::string& path, std::string* error);

  // Lets a running checkpoint finish, then stops the thread.
  ~WalCheckpointer();

  // Asks for a checkpoint soon. Requests made while one runs are folded into one more pass.
  // Takes a mutex that the thread holds only for flag changes, never across I/O.
  void Request();

  // Checkpoint passes finished so far (for tests and benchmarks).
  uint64_t Passes() const { return passes_.load(std::memory_order_acquire); }

 private:
  WalCheckpointer(std::string path, sqlite::Connection db);
  void Run();

  const std::string path_;
  sqlite::Connection db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  bool reported_failure_ = false;
  std::atomic<uint64_t> passes_{0};
  std::thread thread_;  // last, so it starts after every member it uses exists
};

}  // namespace platform
