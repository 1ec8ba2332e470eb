#include "platform/web/web_requests.h"

#include <algorithm>

namespace platform::web {

KUCHEH_ENGINE_SYSTEM(WebRequests, 95);

WebRequests* WebRequests::Of(World& world) {
  auto* requests = world.FindSystem<WebRequests>();
  if (requests) requests->world_ = &world;
  return requests;
}

WebRequests::~WebRequests() {
  client_.reset();
  // An answer waiting here holds the client's state, whose handover holds this list: a world
  // that ends before the next frame would otherwise keep both, with every callback they hold.
  std::vector<std::pair<uint64_t, std::function<void()>>> dropped;
  std::lock_guard lock(arrivals_->mutex);
  dropped.swap(arrivals_->waiting);
}

uint64_t WebRequests::Send(Request request, WebClient::Done done) {
  if (!world_) world_ = World::Current();  // found without Of(): the world being run
  if (!client_) {
    client_ = std::make_unique<WebClient>([world = world_, arrivals = arrivals_](uint64_t id, std::function<void()> deliver) {
      {
        std::lock_guard lock(arrivals->mutex);
        arrivals->waiting.emplace_back(id, std::move(deliver));
      }
      world->Post([arrivals] { arrivals->DeliverInOrder(); });
    });
  }
  return client_->Send(std::move(request), std::move(done));
}

void WebRequests::Arrivals::DeliverInOrder() {
  std::vector<std::pair<uint64_t, std::function<void()>>> now;
  {
    std::lock_guard lock(mutex);
    now.swap(waiting);
  }
  std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [id, deliver] : now) deliver();
}

void WebRequests::Cancel(uint64_t id) {
  if (client_) client_->Cancel(id);
}

WaitCallback<Response> Fetch(Request request) {
  return WaitCallback<Response>([request = std::move(request)](std::function<void(Response)> done) {
    World* world = World::Current();
    WebRequests* requests = world ? WebRequests::Of(*world) : nullptr;
    if (!requests) {
      Response none;
      none.error = "no web client in this world";
      done(std::move(none));
      return;
    }
    requests->Send(request, std::move(done));
  });
}

}  // namespace platform::web
