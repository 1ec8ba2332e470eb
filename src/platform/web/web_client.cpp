/*
 * Runs web requests on one worker thread that drives a curl multi handle. Send queues a Transfer
 * under the mutex and wakes the worker, which prepares it, lets curl run it and passes the result
 * to Deliver. Cancel and Stop only set flags and wake the worker, because the transfers' curl
 * handles are touched on that thread alone. The state lives in Shared, held jointly by the client,
 * the worker and undelivered answers, so a late answer can still check whether it is wanted after
 * the client is gone.
 */
#include "platform/web/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "platform/log.h"

namespace platform::web {
namespace {

// An answer larger than this is refused (a picture or a catalogue is far smaller).
constexpr size_t kMaxAnswerBytes = 64u << 20;

void InitCurlOnce() {
  // Curl's global setup must come before its other calls and be done once, however many clients
  // are made and on whichever threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl does not take 0 as "at once" but as no limit, or as its own default for connecting, so 0
// and negative times become 1 ms.
long Milliseconds(std::chrono::milliseconds ms) { return static_cast<long>(std::max<int64_t>(1, ms.count())); }

}  // namespace

// One request with its curl handle and buffers. Curl keeps raw pointers to this object, its error
// buffer and the request body, so it is held by unique_ptr and stays at one address while its
// owner moves between lists.
struct WebClient::Transfer {
  uint64_t id = 0;
  Request request;
  Done done;
  // Shared with the live table and the delivery task, so Cancel can still reach the request after
  // the Transfer is destroyed.
  std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first, since it refers to the header list until it is cleaned up.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  static size_t Receive(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // Counts the bytes that really arrive, whatever size the server announced. Returning fewer
    // than were offered is how a write callback aborts a transfer.
    if (t->received.size() + n > kMaxAnswerBytes) return 0;  // curl fails the transfer with its own text
    t->received.append(data, n);
    return n;
  }

  // Prepares the curl transfer; a failure is curl's error code.
  CURLcode Prepare() {
    easy = curl_easy_init();
    if (!easy) return CURLE_FAILED_INIT;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so one that leads to another scheme fails the
    // transfer.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Signals would reach the game's threads; the threaded resolver needs none for its limits.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kucheh/" KUCHEH_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (request.method == Method::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // Curl does not copy the body, so it must stay unchanged until the transfer ends. The
      // explicit size lets it contain zero bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      if (!request.contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
      // Without this curl holds a larger body back until the server invites it or a second passes.
      headers = curl_slist_append(headers, "Expect:");
    }
    for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    return CURLE_OK;
  }

  // Moves the received bytes out, so it is called once per transfer. A transfer that breaks off
  // midway keeps the status and bytes it got, but its error is set and ok() is false.
  Response Answer(CURLcode result) {
    Response r;
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(received);
    if (result != CURLE_OK) {
      r.error = curl_easy_strerror(result);
      r.detail = errorBuffer[0] ? errorBuffer : r.error;
    } else if (r.status < 200 || r.status > 299) {
      r.error = StatusError(r.status);
    }
    return r;
  }
};

// The mutex guards the queue, the live table, the counters and `stopping`. `stopped` is atomic
// because delivery tasks read it without the lock.
struct WebClient::Shared {
  Handover handover;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::condition_variable idle;
  std::vector<std::unique_ptr<Transfer>> arriving;
  // Every request whose `done` may still be called, by id: how Cancel reaches it.
  std::unordered_map<uint64_t, std::shared_ptr<std::atomic<bool>>> live;
  size_t inFlight = 0;
  uint64_t nextId = 1;
  bool stopping = false;
  std::shared_ptr<std::atomic<bool>> stopped = std::make_shared<std::atomic<bool>>(false);

  ~Shared() {
    if (multi) curl_multi_cleanup(multi);
  }

  void Landed() {
    std::lock_guard lock(mutex);
    if (inFlight > 0) --inFlight;
    if (inFlight == 0) idle.notify_all();
  }

  // Hands the answer over (or runs `done` here when there is no handover), then counts the
  // request as no longer in flight.
  void Deliver(std::unique_ptr<Transfer> t, Response response, const std::shared_ptr<Shared>& self) {
    const uint64_t id = t->id;
    // The task may run long after this call on another thread, so it holds the shared state and
    // the flag itself. Its lock is released before `done` runs, because a handler may call Send or
    // Cancel, which take the same mutex.
    auto task = [self, id, dropped = t->dropped, done = std::move(t->done),
                 response = std::move(response)]() mutable {
      {
        std::lock_guard lock(self->mutex);
        self->live.erase(id);
      }
      // Checked at the moment of delivery, so a cancel or stop still counts after the answer was
      // handed over.
      if (dropped->load() || self->stopped->load() || !done) return;
      done(std::move(response));
    };
    // Frees the curl handle and buffers before any handler runs; the id was copied above for this
    // reason.
    t.reset();
    if (handover) {
      handover(id, std::move(task));
    } else {
      try {
        // An exception that left the worker's thread function would end the program.
        task();
      } catch (const std::exception& e) {
        Log(std::string("web: the handler of an answer failed: ") + e.what());
      } catch (...) {
        Log("web: the handler of an answer failed");
      }
    }
    // Comes after the handover, so when WaitUntilIdle sees zero, the answers are already where
    // they will be delivered.
    Landed();
  }
};

WebClient::WebClient(Handover handover) : shared_(std::make_shared<Shared>()) {
  InitCurlOnce();
  shared_->handover = std::move(handover);
  shared_->multi = curl_multi_init();
  // Started last, because the worker uses the handover and the multi handle at once. If curl gave
  // no multi handle, Run ends immediately and Send returns 0.
  worker_ = std::thread([this] { Run(); });
}

WebClient::~WebClient() {
  Stop();
  // Only a handler that destroys its own client gets here with the worker still running.
  if (worker_.joinable()) worker_.detach();
}

uint64_t WebClient::Send(Request request, Done done) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  uint64_t id = 0;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping || !shared_->multi) return 0;
    // Ids start at 1, which leaves 0 free to mean refused. The table entry, count and queue change
    // under one lock, so a wait begun after Send returns includes this request.
    id = t->id = shared_->nextId++;
    shared_->live[id] = t->dropped;
    ++shared_->inFlight;
    shared_->arriving.push_back(std::move(t));
  }
  // This is the multi call that curl allows from other threads; it ends the worker's poll early.
  curl_multi_wakeup(shared_->multi);
  return id;
}

void WebClient::Cancel(uint64_t id) {
  {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->live.find(id);
    // An id that is unknown or already delivered is ignored.
    if (it == shared_->live.end()) return;
    it->second->store(true);
  }
  curl_multi_wakeup(shared_->multi);
}

void WebClient::Stop() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->stopped->store(true);
  }
  if (shared_->multi) curl_multi_wakeup(shared_->multi);
  // A handler running on the worker may call Stop, and a thread cannot join itself. A repeated
  // Stop finds nothing left to join.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

size_t WebClient::inFlight() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->inFlight;
}

bool WebClient::WaitUntilIdle(std::chrono::milliseconds limit) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->idle.wait_for(lock, limit, [&] { return shared_->inFlight == 0; });
}

void WebClient::Run() {
  const std::shared_ptr<Shared> shared = shared_;  // outlives the client when the worker is left behind
  Shared& s = *shared;
  std::vector<std::unique_ptr<Transfer>> active;
  // Curl requires a handle to leave the multi before it is cleaned up. A caller that ignores the
  // returned Transfer destroys it on the spot.
  auto remove = [&](std::vector<std::unique_ptr<Transfer>>::iterator it) {
    auto t = std::move(*it);
    active.erase(it);
    curl_multi_remove_handle(s.multi, t->easy);
    return t;
  };
  while (s.multi) {
    std::vector<std::unique_ptr<Transfer>> arriving;
    {
      std::lock_guard lock(s.mutex);
      if (s.stopping) break;
      // Takes the whole queue in one step, so Send is not held up while the transfers are
      // prepared.
      arriving.swap(s.arriving);
    }
    for (auto& t : arriving) {
      CURLcode prepared = t->Prepare();
      if (prepared == CURLE_OK && curl_multi_add_handle(s.multi, t->easy) != CURLM_OK) prepared = CURLE_FAILED_INIT;
      if (prepared == CURLE_OK) {
        active.push_back(std::move(t));
      } else {
        Response r = t->Answer(prepared);
        // A request that could not even start still gets its answer, by the same path as the
        // others.
        s.Deliver(std::move(t), std::move(r), shared);
      }
    }
    for (auto it = active.begin(); it != active.end();) {
      if ((*it)->dropped->load()) {
        const uint64_t id = (*it)->id;
        remove(it);
        {
          std::lock_guard lock(s.mutex);
          s.live.erase(id);
        }
        s.Landed();
        // The erase made the iterator invalid, so the scan starts again.
        it = active.begin();
      } else {
        ++it;
      }
    }

    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(s.multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == message->easy_handle; });
      if (it == active.end()) continue;
      // Read before remove, since taking the handle out of the multi invalidates the message.
      const CURLcode result = message->data.result;
      auto t = remove(it);
      Response r = t->Answer(result);
      s.Deliver(std::move(t), std::move(r), shared);
    }
    // Sleeps until a socket is ready, curl's next timer, or a wake-up (a request, a cancel, stop).
    curl_multi_poll(s.multi, nullptr, 0, 1000, nullptr);
  }
  // Abandoned transfers leave the multi here, and their `done` is not called.
  for (auto it = active.begin(); it != active.end();) {
    remove(it);
    it = active.begin();
  }
  std::lock_guard lock(s.mutex);
  s.arriving.clear();
  s.live.clear();
  // Zeroed so that anyone in WaitUntilIdle is released instead of waiting for answers that will
  // not come.
  s.inFlight = 0;
  s.idle.notify_all();
}

}  // namespace platform::web
