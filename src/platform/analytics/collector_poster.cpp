/*
 * Delivers queued lines from a worker thread that waits, builds a batch, posts it, then removes
 * the lines or pauses before a retry. One mutex guards the queue, the counters and the answer; the
 * worker releases it while waiting and while handing a request to the client. The answer returns
 * through answer_ and wake_.
 */
#include "platform/analytics/collector_poster.h"

#include <algorithm>

namespace platform::analytics {

CollectorPoster::CollectorPoster(Options options) : options_(std::move(options)) {
  thread_ = std::thread([this] { Run(); });
}

CollectorPoster::~CollectorPoster() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot test the flag, miss the notification and sleep on.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  client_.Stop();
}

void CollectorPoster::Enqueue(std::string line) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Queued{nextSequence_++, std::move(line)});
    while (queue_.size() > std::max<size_t>(options_.maxQueued, 1)) {
      queue_.pop_front();
      ++stats_.dropped;
    }
    stats_.queued = queue_.size();
  }
  wake_.notify_all();
  progress_.notify_all();
}

CollectorPoster::Stats CollectorPoster::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

bool CollectorPoster::WaitUntil(const std::function<bool(const Stats&)>& done, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return progress_.wait_for(lock, limit, [&] { return done(stats_); });
}

void CollectorPoster::Run() {
  auto delay = options_.firstRetryDelay;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;

    std::string body;
    uint64_t last = 0;
    // At least one line is taken even if maxBatch is 0; an empty batch would be posted without
    // end.
    const size_t count = std::min(queue_.size(), std::max<size_t>(options_.maxBatch, 1));
    for (size_t i = 0; i < count; ++i) {
      body += queue_[i].line;
      body += '\n';
      last = queue_[i].sequence;
    }

    const bool ok = Post(body, lock);
    if (stopping_) return;

    if (ok) {
      // Lines pushed out of a full queue meanwhile are gone already; remove only what was sent.
      while (!queue_.empty() && queue_.front().sequence <= last) {
        queue_.pop_front();
        ++stats_.delivered;
      }
      delay = options_.firstRetryDelay;
    } else {
      ++stats_.failedPosts;
    }
    stats_.queued = queue_.size();
    progress_.notify_all();
    if (!ok) {
      // Only stopping cuts the pause short; new lines do not. With the default options the pauses
      // are 1, 2, 4, 8, 16, 32 and then 60 seconds.
      wake_.wait_for(lock, delay, [&] { return stopping_; });
      delay = std::min(delay * 2, std::max(options_.maxRetryDelay, options_.firstRetryDelay));
    }
  }
}

bool CollectorPoster::Post(const std::string& body, std::unique_lock<std::mutex>& lock) {
  web::Request request;
  request.method = web::Method::Post;
  request.url = options_.address;
  request.body = body;
  request.contentType = "application/x-ndjson";
  request.connectTimeout = options_.connectTimeout;
  request.timeout = options_.transferTimeout;
  // Cleared before the request leaves, so that a quick answer is not wiped.
  answer_.reset();
  // The callback takes this mutex too, so it must be free for an answer to be stored.
  lock.unlock();
  const uint64_t id = client_.Send(std::move(request), [this](web::Response response) {
    {
      std::lock_guard answered(mutex_);
      answer_ = response.ok();
    }
    wake_.notify_all();
  });
  lock.lock();
  if (id == 0) return false;
  wake_.wait(lock, [&] { return stopping_ || answer_.has_value(); });
  // No answer at this point means the wait ended through stopping_.
  if (!answer_) client_.Cancel(id);
  return answer_.value_or(false);
}

}  // namespace platform::analytics
