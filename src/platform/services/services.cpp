/*
 * Resolves a service name to its base address and sends requests there under one time limit. Send
 * asks for the address again itself, so a caller may pass a request built from an empty Url: it is
 * refused before it reaches the network.
 */
#include "platform/services/services.h"

#include "platform/services/service_paths.h"
#include "platform/web/web_requests.h"

namespace platform::services {

KUCHEH_ENGINE_SYSTEM(Services, 91);

std::string ServiceAddresses::For(const std::string& service) const {
  if (offline) return "";
  // An override that is present but empty falls through to the base address.
  if (auto it = overrides.find(service); it != overrides.end() && !it->second.empty()) return it->second;
  return base;
}

Services* Services::Of(World& world) { return world.FindSystem<Services>(); }

std::string Services::Url(const std::string& service, const std::string& path) const {
  std::string base = addresses_.For(service);
  if (base.empty()) return "";
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

void Services::Send(World& world, const std::string& service, web::Request request,
                    std::function<void(web::Response)> done) {
  auto* web = web::WebRequests::Of(world);
  // A service with no address (none of its own and no base) is offline like a world without
  // services: its callers take their offline default at once.
  if (offline() || addresses_.For(service).empty() || !web) {
    web::Response refused;
    refused.error = kOfflineError;
    world.Post([done = std::move(done), refused] { done(refused); });
    return;
  }
  request.connectTimeout = kTimeLimit;
  request.timeout = kTimeLimit;
  web->Send(std::move(request), std::move(done));
}

void Services::CheckReachable(World& world, std::function<void(bool)> done) {
  // Only the success of the request counts; the text of the answer is not looked at.
  Send(world, "backend", web::Get(Url("backend", kPingPath)),
       [done = std::move(done)](web::Response answer) { done(answer.ok()); });
}

}  // namespace platform::services
