#pragma once

// The device's own calendar clock, in local time: what the player's phone or computer says the
// date and time are. Game time (clock.h) is something else: it only runs while the game does.
// The daily advert count, the offline worker and the Nowruz gift read this clock; a test (or a
// support setting) installs another one for as long as its handle lives.

#include <cstdint>
#include <functional>

namespace platform {

struct LocalDateTime {
  int year = 1;
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // 1 (the first of January) to 366.
  int DayOfYear() const;
  // Whole minutes since the start of the first of January of year 1 (proleptic Gregorian), as the
  // 100-nanosecond ticks of that epoch divided by 600,000,000 would give them; the day's seconds
  // are dropped. A 32-bit integer holds it until about the year 4083.
  int32_t MinutesSinceYearOne() const;
  // The moment `minutes` later (negative: earlier), seconds kept.
  LocalDateTime PlusMinutes(int64_t minutes) const;
};

// The local date and time now, from the installed clock (else the system's).
LocalDateTime DeviceLocalNow();

// Installs `now` as the device's clock while the handle lives; the one before comes back.
class InstalledDeviceClock {
 public:
  explicit InstalledDeviceClock(std::function<LocalDateTime()> now);
  ~InstalledDeviceClock();
  InstalledDeviceClock(const InstalledDeviceClock&) = delete;
  InstalledDeviceClock& operator=(const InstalledDeviceClock&) = delete;

 private:
  std::function<LocalDateTime()> mine_;
  std::function<LocalDateTime()>* before_;
};

}  // namespace platform
