#include "platform/analytics/collector_poster.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/log.h"

namespace platform::analytics {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Aborts a transfer when the poster is being stopped, so that closing the game never waits
// for a collector that does not answer.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

CollectorPoster::CollectorPoster(Options options) : options_(std::move(options)) {
  InitCurlOnce();
  thread_ = std::thread([this] { Run(); });
}

CollectorPoster::~CollectorPoster() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  abort_ = true;
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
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
    const size_t count = std::min(queue_.size(), std::max<size_t>(options_.maxBatch, 1));
    for (size_t i = 0; i < count; ++i) {
      body += queue_[i].line;
      body += '\n';
      last = queue_[i].sequence;
    }

    lock.unlock();
    const bool ok = Post(body);
    lock.lock();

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
      wake_.wait_for(lock, delay, [&] { return stopping_; });
      delay = std::min(delay * 2, std::max(options_.maxRetryDelay, options_.firstRetryDelay));
    }
  }
}

bool CollectorPoster::Post(const std::string& body) {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-ndjson");
  // Without this curl holds a larger batch back until the collector invites it or a second passes.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, options_.address.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // Signals would reach the game's threads; timeouts work without them in this build.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.transferTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);

  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result == CURLE_OK && status >= 200 && status < 300;
}

}  // namespace platform::analytics
