#pragma once

// The world's web requests: one WebClient per world, whose answers arrive on the game thread
// through the world's posted work, at the start of the frame after they came in; answers that
// arrive for the same frame are delivered in the order their requests were sent. A routine
// waits for one with
//
//   platform::web::Response answer = co_await platform::web::Fetch(platform::web::Get(url));
//
// and stops waiting when it is cancelled (its owner switched off or destroyed); the answer is
// then dropped. The headless runner waits for what is in flight before each frame, so a script
// meets every answer in the same frame on every run; the window never waits.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/routine.h"
#include "platform/web/web_client.h"
#include "platform/world.h"

namespace platform::web {

class WebRequests : public EngineSystem {
 public:
  // The requests of `world`; null when the world was made without engine systems.
  static WebRequests* Of(World& world);
  // Stops the client and drops the answers that arrived but were never delivered.
  ~WebRequests() override;

  // Starts a request; `done` runs on the game thread at the start of a frame.
  uint64_t Send(Request request, WebClient::Done done);
  void Cancel(uint64_t id);
  size_t inFlight() const { return client_ ? client_->inFlight() : 0; }
  // Waits until every request sent is answered (or has failed or timed out), at most `limit`.
  bool WaitUntilAnswered(std::chrono::milliseconds limit) const {
    return client_ ? client_->WaitUntilIdle(limit) : true;
  }

 private:
  // Answers handed over by the worker and not yet delivered, with their request ids.
  struct Arrivals {
    std::mutex mutex;
    std::vector<std::pair<uint64_t, std::function<void()>>> waiting;
    void DeliverInOrder();
  };

  World* world_ = nullptr;
  std::shared_ptr<Arrivals> arrivals_ = std::make_shared<Arrivals>();
  std::unique_ptr<WebClient> client_;  // made on the first request: most worlds never send one
};

// Sends `request` through the current world's requests and resumes the routine with the answer.
WaitCallback<Response> Fetch(Request request);

}  // namespace platform::web
