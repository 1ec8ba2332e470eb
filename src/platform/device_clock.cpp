/*
 * Tells the local date and time and does calendar arithmetic by way of std::chrono day counts,
 * with no time zone or daylight saving applied. One process-wide pointer names the installed
 * clock; each handle points it at its own function and later restores what it found, so nested
 * handles must end in reverse order.
 */
#include "platform/device_clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {

using namespace std::chrono;

std::function<LocalDateTime()>*& Installed() {
  static std::function<LocalDateTime()>* installed = nullptr;
  return installed;
}

sys_days DaysOf(const LocalDateTime& t) {
  return sys_days(year_month_day(year(t.year), month(static_cast<unsigned>(t.month)), day(static_cast<unsigned>(t.day))));
}

LocalDateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

int LocalDateTime::DayOfYear() const {
  const sys_days first = sys_days(year_month_day(std::chrono::year(year), January, std::chrono::day(1)));
  // The difference counts from 0, hence the 1: 1 March 2024 is 60 days after 1 January, so day 61.
  return static_cast<int>((DaysOf(*this) - first).count()) + 1;
}

int32_t LocalDateTime::MinutesSinceYearOne() const {
  const sys_days epoch = sys_days(year_month_day(std::chrono::year(1), January, std::chrono::day(1)));
  const int64_t days = (DaysOf(*this) - epoch).count();
  return static_cast<int32_t>(days * 1440 + hour * 60 + minute);
}

LocalDateTime LocalDateTime::PlusMinutes(int64_t minutes) const {
  const sys_seconds at = sys_seconds(DaysOf(*this)) + hours(hour) + std::chrono::minutes(minute + minutes) + seconds(second);
  // Floor, not truncation: before 1970 the count is negative, and `inDay` must still be 0 to
  // 86399.
  const sys_days date = floor<days>(at);
  const year_month_day ymd(date);
  const int64_t inDay = (at - sys_seconds(date)).count();
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(inDay / 3600),
          static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60)};
}

LocalDateTime DeviceLocalNow() {
  std::function<LocalDateTime()>* installed = Installed();
  // An installed but empty function also falls back to the system's clock.
  return installed && *installed ? (*installed)() : SystemLocalNow();
}

InstalledDeviceClock::InstalledDeviceClock(std::function<LocalDateTime()> now) : mine_(std::move(now)), before_(Installed()) {
  Installed() = &mine_;
}

InstalledDeviceClock::~InstalledDeviceClock() { Installed() = before_; }

}  // namespace platform
