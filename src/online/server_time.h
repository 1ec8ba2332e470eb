#pragma once

// The current date and time from the network, in Iran Standard Time (UTC+3:30, no summer time),
// kept for an hour: the time service first, the backend's "getUTC" cloud function when that
// fails, the device's own clock while the backend is not online. No rule of play depends on
// it; the backend connection warms it once it is online.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/json.h"
#include "platform/type_registry.h"

namespace online {

// A wall-clock reading (its fields, not an instant): Iran Standard Time for server time.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class ServerTime : public platform::Component {
 public:
  static constexpr std::chrono::seconds kIranOffset{12600};
  static constexpr std::chrono::hours kCacheLife{1};
  static constexpr const char* kFixedError = "the getUTC answer holds no time";

  DateTime serverTime{};
  // The device clock's reading when serverTime was obtained; the smallest at first, so the
  // first request always fetches.
  std::chrono::system_clock::time_point syncTime = std::chrono::system_clock::time_point::min();

  // The device clock (an instant); tests set their own.
  std::function<std::chrono::system_clock::time_point()> deviceClock = [] { return std::chrono::system_clock::now(); };

  void GetTime(std::function<void(DateTime)> result, std::function<void(std::string)> Error);
  void FetchUctTime(std::function<void(DateTime)> onDone, std::function<void(std::string)> onError);

  // The time now as the cache sees it, without asking anyone; nothing before the first answer.
  std::optional<DateTime> CachedNow() const;
  // The device's local time now.
  DateTime DeviceLocalNow() const;

  // The time service's answer: the whole body a 64-bit integer of milliseconds since
  // 1970-01-01 00:00 UTC. Nothing for anything else, or for a time outside years 1 to 9999.
  static std::optional<DateTime> ReadTimeServiceBody(std::string_view body);
  // The cloud function's result: "messageValue", a number or a text of a decimal number of
  // milliseconds; nothing when there is none.
  static std::optional<DateTime> ReadCloudTime(const platform::Json& result);
  // "2026-12-24 05:49:20".
  static std::string Format(DateTime time);

  void OnCreated() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<ServerTime>&) {}
};

}  // namespace online
