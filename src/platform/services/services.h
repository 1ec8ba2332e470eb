#pragma once

// Where a world's online services are, and the game backend reached there. Every service has
// one base address (kucheh-server's, by default in the game's own process); a service may have
// an address of its own. An offline world has none: every request fails at once with the
// error "offline", so each feature takes its offline default without touching the network.
// A world nobody configured is offline.
//
// Services: "backend" (log-in, title data, cloud functions), "time" (the time service),
// "config" (remote configuration), "analytics" (the event collector), "promote" (the promotion
// catalogue; its pictures are fetched from the addresses it gives), "gifts" (the gift codes).
// service_paths.h lists what each answers.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/json.h"
#include "platform/web/web_request.h"
#include "platform/world.h"

namespace platform::services {

struct ServiceAddresses {
  bool offline = true;
  std::string base;                              // "http://127.0.0.1:8080", no "/" at the end
  std::map<std::string, std::string> overrides;  // service name -> its own base address
  // The base address of `service`; empty when offline.
  std::string For(const std::string& service) const;
};

// The error text of a request an offline world never sent.
inline constexpr const char* kOfflineError = "offline";

class Services : public EngineSystem {
 public:
  // Every request of the services is cut off after this long; the headless runner waits at
  // most this long for an answer, and the window never waits.
  static constexpr std::chrono::milliseconds kTimeLimit{3000};

  static Services* Of(World& world);

  void Configure(ServiceAddresses addresses) { addresses_ = std::move(addresses); }
  const ServiceAddresses& addresses() const { return addresses_; }
  bool offline() const { return addresses_.offline; }
  // base address of `service` + `path`; empty when offline.
  std::string Url(const std::string& service, const std::string& path) const;

  // Sends a request to `service` with the time limit; `done` runs on the game thread at the
  // start of a frame, also when offline or when `service` has no address (with kOfflineError,
  // in the next frame).
  void Send(World& world, const std::string& service, web::Request request, std::function<void(web::Response)> done);

  // Whether the services address answers ("reachable" for the game: not whether the internet
  // is there). `done(bool)` runs on the game thread.
  void CheckReachable(World& world, std::function<void(bool)> done);

 private:
  ServiceAddresses addresses_;
};

}  // namespace platform::services
