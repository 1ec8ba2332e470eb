#pragma once

// The game's one web client: requests run on a worker thread of their own (one curl multi
// transfer each, many at once), so the caller never waits for the network.
//
// - Every request has a time limit (Request::timeout) and https always verifies the server.
// - A finished request's answer is handed over by the `handover` given at construction (the
//   world's posted work, so that it arrives on the game thread at the start of a frame); with
//   no handover `done` runs on the worker thread.
// - Stop (and the destructor) abandons every transfer in flight at once, even one a silent
//   server holds open, and returns within milliseconds; answers not yet delivered are dropped.
//   The one wait curl cannot cut short is a host name lookup still in progress.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/web/web_request.h"

namespace platform::web {

class WebClient {
 public:
  using Done = std::function<void(Response)>;
  // Takes the delivery of request `id`'s answer to where it is to run.
  using Handover = std::function<void(uint64_t id, std::function<void()> deliver)>;

  explicit WebClient(Handover handover = nullptr);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a request and returns at once; `done` is called once with the answer, unless the
  // request is cancelled or the client stopped first. 0 (and no call) once stopped.
  uint64_t Send(Request request, Done done);
  // `done` of that request will not be called, even when its answer is already handed over.
  void Cancel(uint64_t id);
  void Stop();

  // Requests sent whose answers have not been handed over yet.
  size_t inFlight() const;
  // Waits until nothing is in flight or `limit` passes; true when nothing is.
  bool WaitUntilIdle(std::chrono::milliseconds limit) const;

 private:
  struct Transfer;
  struct Shared;
  void Run();

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace platform::web
