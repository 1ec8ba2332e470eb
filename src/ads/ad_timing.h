#pragma once

// The daily limit of watched adverts. The count belongs to a day of the year on the device's
// local clock ("Ad_AdLastDay"); the first look on another day starts it again at 0 ("Ad_AdCount"),
// day and count in one write. Only the day of the year is compared: the same day a year later
// counts as the same day, which at worst lets the count run on from a year before.

#include <cstdint>

#include "platform/component.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace ads {

class AdTiming : public platform::Component, public platform::Singleton<AdTiming> {
 public:
  static constexpr const char* kAdCountKey = "Ad_AdCount";
  static constexpr const char* kLastDayKey = "Ad_AdLastDay";

  int32_t LimitCount = 10;

  // Refreshes the day, then: fewer than `LimitCount` adverts were watched today.
  bool CanPlay();
  // One more advert watched today.
  void AdPlayed();
  // A new day (on the device's clock) starts the count again.
  void Refresh();
  // Today's count without writing anything: 0 when the stored count belongs to another day.
  int32_t TodayCount() const;

  static int32_t LastDay();
  static void SetLastDay(int32_t day);
  static int32_t AdCount();
  static void SetAdCount(int32_t count);

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<AdTiming>& t);
};

}  // namespace ads
