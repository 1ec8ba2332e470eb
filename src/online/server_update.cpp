/*
 * Decides whether the running app is behind the versions published in the remote configuration,
 * comparing them part by part as numbers. CheckUpdates stores a non-empty forced version in the
 * user data and tests the stored one first; the optional version counts only when that test fails.
 * The callback runs once, before CheckUpdates returns.
 */
#include "online/server_update.h"

#include <charconv>

#include "core/user_data.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/system/device.h"
#include "platform/world.h"

namespace online {

namespace {

std::string Remote(const char* key) {
  platform::World* world = platform::World::Current();
  auto* analytics = world ? platform::analytics::AnalyticsHub::Of(*world) : nullptr;
  return analytics ? analytics->RemoteValue(key, "") : "";
}

}  // namespace

std::optional<std::vector<int64_t>> ServerUpdate::GetNumbers(const std::string& version) {
  if (version.empty()) return std::nullopt;
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = version.find('.', start);
    const std::string_view part = std::string_view(version).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    int64_t n = 0;
    // from_chars would accept a leading minus, so a digit is required first. This also refuses the
    // empty part in "1..2" or after a trailing dot.
    if (part.empty() || part.front() < '0' || part.front() > '9') return std::nullopt;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    // "4b" stops before the b and a value beyond int64_t sets ec; either one makes the whole
    // version unreadable.
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    parts.push_back(n);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

bool ServerUpdate::NewIsHigher(const std::string& currentV, const std::string& serverV) {
  const auto current = GetNumbers(currentV);
  const auto server = GetNumbers(serverV);
  if (!current || !server) return false;
  const size_t length = std::max(current->size(), server->size());
  for (size_t i = 0; i < length; ++i) {
    const int64_t c = i < current->size() ? (*current)[i] : 0;
    const int64_t s = i < server->size() ? (*server)[i] : 0;
    // The first differing part decides: 1.10 is higher than 1.9 because 10 > 9, which a text
    // comparison would get wrong.
    if (s != c) return s > c;
  }
  return false;
}

std::string ServerUpdate::LastForce() { return core::UserData::GetString(kLastForceKey, ""); }

void ServerUpdate::CheckUpdates(std::function<void(bool haveUpdate, bool force)> result) {
  const std::string forceV = Remote("ForceUV");
  // An empty answer must not overwrite the stored version, or the forced update would lapse.
  if (!forceV.empty()) core::UserData::SetString(kLastForceKey, forceV);
  const std::string availableV = Remote("AvailableUV");
  const std::string app = platform::system::AppVersion();
  const std::string lastForce = LastForce();
  if (!lastForce.empty() && NewIsHigher(app, lastForce)) {
    result(true, true);
    return;
  }
  // The optional update is offered only while a forced version is published at all.
  result(!forceV.empty() && NewIsHigher(app, availableV), false);
}

}  // namespace online
