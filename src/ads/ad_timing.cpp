/*
 * Keeps a count of watched adverts in the user data together with the day it belongs to, so both
 * outlast the component. CanPlay and AdPlayed first call Refresh, which resets a count from
 * another day.
 */
#include "ads/ad_timing.h"

#include "core/settings_access.h"
#include "core/user_data.h"
#include "platform/device_clock.h"
#include "platform/log.h"

namespace ads {

KUCHEH_COMPONENT(AdTiming);

void AdTiming::Describe(platform::TypeBuilder<AdTiming>& t) {
  t.Field("LimitCount", &AdTiming::LimitCount);
  t.Operation("AdPlayed", &AdTiming::AdPlayed);
}

void AdTiming::OnCreated() {
  Claim();
  Probe("ads.todayCount", [this] { return platform::Json(TodayCount()); });
}

int32_t AdTiming::LastDay() { return core::UserData::GetInt(kLastDayKey, 0); }
void AdTiming::SetLastDay(int32_t day) { core::UserData::SetInt(kLastDayKey, day); }
int32_t AdTiming::AdCount() { return core::UserData::GetInt(kAdCountKey, 0); }
void AdTiming::SetAdCount(int32_t count) { core::UserData::SetInt(kAdCountKey, count); }

void AdTiming::Refresh() {
  const int32_t today = platform::DeviceLocalNow().DayOfYear();
  if (today == LastDay()) return;
  auto change = core::settings::Transaction();
  SetLastDay(today);
  SetAdCount(0);
  if (!change.Commit()) platform::Log("AdTiming: the new day's count could not be saved");
}

int32_t AdTiming::TodayCount() const {
  // With day 41 and count 7 stored, this gives 7 on day 41 and 0 on day 42, leaving the stored 7
  // alone.
  return platform::DeviceLocalNow().DayOfYear() == LastDay() ? AdCount() : 0;
}

bool AdTiming::CanPlay() {
  Refresh();
  return AdCount() < LimitCount;
}

void AdTiming::AdPlayed() {
  // Must come before the addition, or the day's first advert would be added to the previous day's
  // count.
  Refresh();
  SetAdCount(AdCount() + 1);
}

}  // namespace ads
