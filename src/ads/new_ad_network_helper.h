#pragma once

// The adapter over the network's listener (platform/ads/ad_network.h): it prepares the rewarded
// and the interstitial placement when it starts, keeps a flag per placement from the loaded
// events (an error event clears the flag of the placement it names), and shows a placement the
// network reports loaded. An interstitial that closes counts as `Showed`; a rewarded one as
// `Showed` when the reward was earned, else `CancelledByUser`.
//
// Once shown, an advert is spent: the placement's flag is cleared when it is shown and the
// placement is prepared again when it closes, so the adapter never claims an advert it no
// longer has.

#include <string>

#include "ads/interestial_ad_system_base.h"

namespace ads {

class NewAdNetworkHelper : public InterestialAdSystemBase {
 public:
  std::string AppId;
  std::string RewardAd_ID;
  std::string Force_ID;
  bool isAvailble_reward = false;
  bool isAvailble_force = false;
  int listenerInterstitial = 0;  // the network's id of our listener

  bool IsAdAvailable() override { return isAvailble_force || isAvailble_reward; }
  bool IsRewardAdAvailable() override { return isAvailble_reward; }
  void ShowAd(AdDone done, bool isForce) override;

  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<NewAdNetworkHelper>& t);

 private:
  void Finish(AdShowResult result);
  AdDone _done;
  std::string showing_;  // the placement on screen, "" when none
};

}  // namespace ads
