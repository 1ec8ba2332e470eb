#pragma once

// The one door to adverts. Callers (the shop's free tab, the offline worker's corner) ask for
// an advert with their place's name and hear one result:
// - the daily limit (AdTiming) is tested first: at the limit the answer is `ReachLimit` and
//   nothing is shown, even with an advert ready;
// - then availability: with `TimingAd` on, `TimeToShow` seconds of game time must have passed
//   since the last rewarded advert; then the first enabled adapter of `adSystems` with an advert
//   of the kind asked for ready shows it; none: `Failed`;
// - when the adapter reports, "IAOR" is cleared, the caller hears the result, then
//   `OnAdCompleted`, and only then does a watched advert (`Showed`, `Installed`) count for the
//   day, so a caller that looks at the count in its callback still sees the count before.
// The stored disable mask "adsdisbled" switches adapter i off with bit i (0 to 30).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_show_result.h"
#include "ads/interestial_ad_system_base.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace ads {

class InterestialAdManager : public platform::Component, public platform::Singleton<InterestialAdManager> {
 public:
  static constexpr const char* kDisabledKey = "adsdisbled";
  static constexpr const char* kOnRunningKey = "IAOR";

  bool isTestMode = false;  // not used
  std::vector<platform::ComponentRef<InterestialAdSystemBase>> adSystems;
  platform::Signal<AdShowResult, std::string> OnAdCompleted;
  bool TimingAd = false;
  int32_t TimeToShow = 300;
  float lastTime = 0;
  bool currentAdIsForce = false;
  std::string currentAdPlace;

  bool IsAdAvailable();
  bool IsRewardAdAvailable();
  void ShowAd(AdDone doneMethod, const std::string& place, bool isForce);
  void SetDisabledSystems(int32_t number);
  bool IsAdOnRunning() const;
  void SetIsAdOnRunning(bool running);

  // How the last request ended this run, if there was one.
  std::optional<AdShowResult> LastResult() const { return lastResult_; }

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<InterestialAdManager>& t);

 private:
  bool IntervalOver() const;
  void ApplyDisabledMask(int32_t mask);
  void _AdDone(AdShowResult result, const std::string& systemName);

  AdDone doneMethod_;
  std::optional<AdShowResult> lastResult_;
};

}  // namespace ads
