#pragma once

// The adapter over the network's per-placement advert objects (platform/ads/ad_network.h): one
// object for the forced placement, one for the rewarded one, each loaded when the adapter starts
// and asked to load again whenever availability is asked while it is not loaded. Showing clears
// the placement's flag and both reward flags; the closed event reports `Showed` when the reward
// of that placement came during the showing, else `CancelledByUser`; show-failed reports
// `Failed`.

#include <memory>
#include <string>

#include "ads/interestial_ad_system_base.h"
#include "platform/ads/ad_network.h"

namespace ads {

class AdNetworkHelper : public InterestialAdSystemBase {
 public:
  std::string AppId;
  std::string RewardAd_ID;
  std::string Force_ID;
  bool isAvailble_reward = false;
  bool isAvailble_force = false;
  std::unique_ptr<platform::ads::PlacementAdvert> interstitial;
  std::unique_ptr<platform::ads::PlacementAdvert> rewarded;
  bool isRewardGet = false;
  bool isInterstitialRewardGet = false;

  bool IsAdAvailable() override;
  bool IsRewardAdAvailable() override;
  void ShowAd(AdDone done, bool isForce) override;

  void OnStarted() override;

  static void Describe(platform::TypeBuilder<AdNetworkHelper>& t);

 private:
  platform::ads::AdvertEvents EventsFor(bool force);
  void Closed(bool force);
  void ShowFailed();
  AdDone _done;
};

}  // namespace ads
