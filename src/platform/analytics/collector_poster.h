#pragma once

// Sends event lines to an analytics collector from a thread of its own, in batches, as one
// HTTP POST of JSON lines each, through a web client of its own (whose answers it takes on the
// client's worker, never the game thread's posted work). The game thread only appends to a
// bounded queue, so a slow or absent collector never holds up a frame. A batch that fails stays queued and is sent again
// after a pause that doubles up to a limit; when the queue is full the oldest lines give way
// (they are still in the event file).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/web/web_client.h"

namespace platform::analytics {

class CollectorPoster {
 public:
  struct Options {
    std::string address;  // "http://host:port/path"
    size_t maxQueued = 2000;
    size_t maxBatch = 100;
    std::chrono::milliseconds firstRetryDelay{1000};
    std::chrono::milliseconds maxRetryDelay{60000};
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds transferTimeout{10000};
  };

  struct Stats {
    size_t queued = 0;          // waiting to be delivered
    uint64_t delivered = 0;     // lines the collector accepted
    uint64_t dropped = 0;       // lines pushed out of a full queue
    uint64_t failedPosts = 0;   // batches the collector did not accept (or never saw)
  };

  explicit CollectorPoster(Options options);
  // Stops the thread; a transfer in flight is abandoned at once and what is queued is not sent.
  ~CollectorPoster();
  CollectorPoster(const CollectorPoster&) = delete;
  CollectorPoster& operator=(const CollectorPoster&) = delete;

  // Takes only the queue's lock, never waits for the network.
  void Enqueue(std::string line);

  Stats stats() const;
  // Waits until `done` holds for the stats or `limit` passes; true when it held. For tools
  // and tests that need to see a delivery happen.
  bool WaitUntil(const std::function<bool(const Stats&)>& done, std::chrono::milliseconds limit) const;

 private:
  struct Queued {
    uint64_t sequence;
    std::string line;
  };
  void Run();
  // True when the collector answered with a 2xx status; false at once when stopping. Called
  // with `lock` held, which it releases while the batch is on its way.
  bool Post(const std::string& body, std::unique_lock<std::mutex>& lock);

  const Options options_;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;     // the sender: new lines or stop
  mutable std::condition_variable progress_;  // waiters on the stats
  std::deque<Queued> queue_;
  uint64_t nextSequence_ = 1;
  Stats stats_;
  bool stopping_ = false;
  std::optional<bool> answer_;  // the batch in flight: accepted or not, once it is answered
  web::WebClient client_;       // after everything its answers touch, so it stops before they go
  std::thread thread_;
};

}  // namespace platform::analytics
