/*
 * Turns the network's placement events into one answer for the ShowAd call that is waiting.
 * OnStarted registers the handlers and asks for both placements; load and error events then keep
 * the two flags, and a close or a failed show ends the request through Finish. The waiting request
 * is the pair _done and showing_, set together and cleared together.
 */
#include "ads/new_ad_network_helper.h"

#include "platform/ads/ad_network.h"
#include "platform/log.h"

namespace ads {

KUCHEH_COMPONENT(NewAdNetworkHelper);

void NewAdNetworkHelper::Describe(platform::TypeBuilder<NewAdNetworkHelper>& t) {
  DescribeBase(t);
  t.Field("AppId", &NewAdNetworkHelper::AppId);
  t.Field("RewardAd_ID", &NewAdNetworkHelper::RewardAd_ID);
  t.Field("Force_ID", &NewAdNetworkHelper::Force_ID);
}

void NewAdNetworkHelper::OnStarted() {
  platform::ads::AdNetwork& network = platform::ads::Network();
  network.Configure(AppId);
  platform::ads::ListenerEvents events;
  events.error = [this](const std::string& placement, const std::string& reason) {
    if (placement == RewardAd_ID) {
      isAvailble_reward = false;
    } else if (placement == Force_ID) {
      isAvailble_force = false;
    }
    platform::Log("placement: " + placement + " error: " + reason);
    // The advert being shown failed: its caller must still hear, or nothing would end the request.
    if (_done && placement == showing_) Finish(AdShowResult::Failed);
  };
  events.interstitialLoaded = [this](const std::string& placement) {
    if (placement == Force_ID) isAvailble_force = true;
  };
  events.rewardedLoaded = [this](const std::string& placement) {
    if (placement == RewardAd_ID) isAvailble_reward = true;
  };
  events.interstitialClosed = [this](const std::string& placement) {
    if (placement != Force_ID) return;
    // Preparing comes before Finish, so the next load has already been asked for when the caller
    // hears the result.
    platform::ads::Network().PrepareInterstitial(Force_ID);
    Finish(AdShowResult::Showed);
  };
  events.rewardedClosed = [this](const std::string& placement, bool earned) {
    if (placement != RewardAd_ID) return;
    platform::ads::Network().PrepareRewarded(RewardAd_ID);
    Finish(earned ? AdShowResult::Showed : AdShowResult::CancelledByUser);
  };
  // The listener goes with this adapter (OnDestroyed), so its handlers never outlive it.
  listenerInterstitial = network.AddListener(std::move(events));
  // The listener is in place before the first load is asked for, so its answer cannot be missed.
  network.PrepareRewarded(RewardAd_ID);
  network.PrepareInterstitial(Force_ID);
}

void NewAdNetworkHelper::OnDestroyed() {
  // Id 0 means no listener is held; resetting it makes a second call harmless.
  if (listenerInterstitial != 0) platform::ads::Network().RemoveListener(listenerInterstitial);
  listenerInterstitial = 0;
}

void NewAdNetworkHelper::ShowAd(AdDone done, bool isForce) {
  const std::string& placement = isForce ? Force_ID : RewardAd_ID;
  platform::ads::AdNetwork& network = platform::ads::Network();
  // The flags answer for either kind, so the network is asked about the exact placement: with just
  // an interstitial loaded, a rewarded request passes the first test and fails the second.
  if (!IsAdAvailable() || !network.IsLoaded(placement)) {
    if (done) done(AdShowResult::Failed, "");
    return;
  }
  // Set before Show, since the error handler needs both values if the network refuses during that
  // call.
  _done = std::move(done);
  showing_ = placement;
  (isForce ? isAvailble_force : isAvailble_reward) = false;
  network.Show(placement);
}

// State is cleared before the callback runs, so a caller that shows another advert from it does
// not lose the new request. With nobody waiting, this just clears.
void NewAdNetworkHelper::Finish(AdShowResult result) {
  showing_.clear();
  AdDone done = std::move(_done);
  _done = nullptr;
  if (done) done(result, "");
}

}  // namespace ads
