/*
 * Answers time requests from a cache and fetches anew when it is empty or an hour old. GetTime
 * stores the fetched time beside the device clock's reading, and CachedNow adds whatever the
 * device clock has advanced since. FetchUctTime picks the source, and the two Read functions turn
 * network answers into Iran time, giving nothing for malformed ones. The device's own time keeps
 * the device's zone and goes through the same cache.
 */
#include "online/server_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "online/server_system.h"
#include "platform/services/game_backend.h"
#include "platform/services/service_paths.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace online {

KUCHEH_COMPONENT(ServerTime);

namespace {

using std::chrono::milliseconds;

// Years 1 to 9999 in Iran time, so that every time read can be written as a date.
constexpr int64_t kEarliest = -62135596800000;
// Lowered by 12,600,000 ms, the 3.5 hours IranTimeOf adds, so the latest reading still ends in
// year 9999. The earliest needs no such margin, since the shift only moves it later.
constexpr int64_t kLatest = 253402300799999 - 12600000;

std::optional<DateTime> IranTimeOf(int64_t unixMilliseconds) {
  if (unixMilliseconds < kEarliest || unixMilliseconds > kLatest) return std::nullopt;
  return DateTime(milliseconds(unixMilliseconds)) + ServerTime::kIranOffset;
}

}  // namespace

void ServerTime::OnCreated() {
  world().states().Register("time.now", [this] {
    auto now = CachedNow();
    return now ? platform::Json(Format(*now)) : platform::Json("");
  }, this);
}

// The registered lambda holds this, so it has to be removed before the component is gone.
void ServerTime::OnDestroyed() { world().states().Unregister("time.now", this); }

std::optional<DateTime> ServerTime::CachedNow() const {
  // min() marks a cache never filled; subtracting it from the clock would overflow.
  if (syncTime == std::chrono::system_clock::time_point::min()) return std::nullopt;
  return serverTime + std::chrono::duration_cast<milliseconds>(deviceClock() - syncTime);
}

DateTime ServerTime::DeviceLocalNow() const {
  const auto now = deviceClock();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the zone's distance east of UTC in seconds, so adding it turns the instant into
  // local wall-clock fields: 3600 in UTC+1 moves 12:00 to 13:00.
  return std::chrono::time_point_cast<milliseconds>(now) + std::chrono::seconds(local.tm_gmtoff);
}

std::optional<DateTime> ServerTime::ReadTimeServiceBody(std::string_view body) {
  int64_t n = 0;
  const char* end = body.data() + body.size();
  auto [stop, ec] = std::from_chars(body.data(), end, n);
  // The whole body must be the number: "0" gives 1970-01-01 03:30:00, while "0" with a newline
  // after it gives nothing.
  if (body.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return IranTimeOf(n);
}

std::optional<DateTime> ServerTime::ReadCloudTime(const platform::Json& result) {
  const platform::Json* value = result.IsObject() ? result.Find("messageValue") : nullptr;
  if (!value) return std::nullopt;
  const std::string text = value->IsString() ? value->AsString() : value->Dump();
  double m = 0;
  auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), m);
  if (text.empty() || ec != std::errc() || stop != text.data() + text.size() || !std::isfinite(m)) return std::nullopt;
  // Checked while still a double, because casting one outside the int64 range is undefined.
  if (m < static_cast<double>(kEarliest) || m > static_cast<double>(kLatest)) return std::nullopt;
  return IranTimeOf(static_cast<int64_t>(std::floor(m)));
}

std::string ServerTime::Format(DateTime time) {
  // floor rather than truncation keeps times before 1970 on their own day: 1 ms before it is
  // 1969-12-31 23:59:59.
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
  char text[64];  // room for any value the fields could hold, so nothing is ever cut
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

void ServerTime::GetTime(std::function<void(DateTime)> result, std::function<void(std::string)> Error) {
  const auto now = deviceClock();
  if (syncTime != std::chrono::system_clock::time_point::min() && now - syncTime < kCacheLife) {
    if (result) result(*CachedNow());
    return;
  }
  auto alive = Watch();
  FetchUctTime(
      [this, alive, result = std::move(result)](DateTime time) {
        if (alive.expired()) return;
        // The clock is read again on arrival. With the reading from before the request, an answer
        // that took 2 s would make CachedNow run 2 s ahead.
        syncTime = deviceClock();
        serverTime = time;
        if (result) result(serverTime);
      },
      [alive, Error = std::move(Error)](std::string error) {
        if (!alive.expired() && Error) Error(std::move(error));
      });
}

// Calls back with either onDone or onError, unless the component goes away while an answer is
// awaited. When not online it calls onDone before it returns.
void ServerTime::FetchUctTime(std::function<void(DateTime)> onDone, std::function<void(std::string)> onError) {
  ServerSystem* connection = ServerSystem::Instance();
  auto* services = platform::services::Services::Of(world());
  if (!connection || connection->CurrentState != ServerSystem::State::Online || !services) {
    onDone(DeviceLocalNow());
    return;
  }
  auto alive = Watch();
  platform::World* w = &world();
  services->Send(world(), "time", platform::web::Get(services->Url("time", platform::services::kTimePath)),
                 [alive, w, onDone, onError](platform::web::Response answer) {
                   if (alive.expired()) return;
                   if (answer.ok()) {
                     if (auto time = ReadTimeServiceBody(answer.body)) {
                       onDone(*time);
                       return;
                     }
                   }
                   // The time service failed or said something else: the backend knows the time too.
                   platform::services::BackendOf(*w).ExecuteCloudFunction(
                       "getUTC", [alive, onDone, onError](platform::services::CloudFunctionResult call) {
                         if (alive.expired()) return;
                         if (!call.ok()) {
                           onError(call.error);
                           return;
                         }
                         if (auto time = ReadCloudTime(call.result)) {
                           onDone(*time);
                         } else {
                           onError(kFixedError);
                         }
                       });
                 });
}

}  // namespace online
