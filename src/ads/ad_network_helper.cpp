/*
 * Runs two network adverts, forced and rewarded, behind one availability question and one show
 * call. OnStarted creates and loads both, and their events set the flags that the availability
 * methods read. ShowAd stores the caller's callback in _done and returns; the closed or
 * show-failed event later takes it out and answers with the result.
 */
#include "ads/ad_network_helper.h"

#include "platform/log.h"

namespace ads {

KUCHEH_COMPONENT(AdNetworkHelper);

void AdNetworkHelper::Describe(platform::TypeBuilder<AdNetworkHelper>& t) {
  DescribeBase(t);
  t.Field("AppId", &AdNetworkHelper::AppId);
  t.Field("RewardAd_ID", &AdNetworkHelper::RewardAd_ID);
  t.Field("Force_ID", &AdNetworkHelper::Force_ID);
}

platform::ads::AdvertEvents AdNetworkHelper::EventsFor(bool force) {
  // The network may outlive this adapter; its events then find no one.
  std::weak_ptr<const platform::Component> alive = Watch();
  auto guard = [this, alive](auto step) {
    return [this, alive, step](auto... args) {
      if (!alive.expired()) step(this, args...);
    };
  };
  platform::ads::AdvertEvents events;
  events.loaded = guard([force](AdNetworkHelper* self) { (force ? self->isAvailble_force : self->isAvailble_reward) = true; });
  // Only noted here: the caller gets no answer until the closed event, where Closed reads this
  // flag.
  events.rewarded = guard([force](AdNetworkHelper* self) { (force ? self->isInterstitialRewardGet : self->isRewardGet) = true; });
  events.closed = guard([force](AdNetworkHelper* self) { self->Closed(force); });
  events.showFailed = guard([](AdNetworkHelper* self, int code) {
    platform::Log("AdNetworkHelper: the advert could not be shown (code " + std::to_string(code) + ")");
    self->ShowFailed();
  });
  return events;
}

void AdNetworkHelper::OnStarted() {
  platform::ads::AdNetwork& network = platform::ads::Network();
  network.Configure(AppId);
  interstitial = network.CreateAdvert(Force_ID, EventsFor(true));
  interstitial->Load();
  rewarded = network.CreateAdvert(RewardAd_ID, EventsFor(false));
  rewarded->Load();
}

bool AdNetworkHelper::IsRewardAdAvailable() {
  if (isAvailble_reward) return true;
  if (!rewarded) return false;
  if (rewarded->IsLoaded()) {
    isAvailble_reward = true;
    return true;
  }
  rewarded->Load();
  // Read again because a network that reports loaded from inside Load has set the flag by now.
  return isAvailble_reward;
}

bool AdNetworkHelper::IsAdAvailable() {
  IsRewardAdAvailable();
  if (!isAvailble_force && interstitial) {
    if (interstitial->IsLoaded()) {
      isAvailble_force = true;
    } else {
      interstitial->Load();
    }
  }
  return isAvailble_force || isAvailble_reward;
}

void AdNetworkHelper::ShowAd(AdDone done, bool isForce) {
  // IsAdAvailable is true when either placement is loaded, so the requested one is checked too:
  // with only the rewarded advert loaded, a forced request ends as Failed.
  const bool ready = IsAdAvailable() && (isForce ? isAvailble_force : isAvailble_reward);
  platform::ads::PlacementAdvert* advert = isForce ? interstitial.get() : rewarded.get();
  if (!ready || !advert) {
    if (done) done(AdShowResult::Failed, "");
    return;
  }
  _done = std::move(done);
  isRewardGet = false;
  isInterstitialRewardGet = false;
  (isForce ? isAvailble_force : isAvailble_reward) = false;
  advert->Show();
}

void AdNetworkHelper::Closed(bool force) {
  const bool earned = force ? isInterstitialRewardGet : isRewardGet;
  // Emptied before the call, so that a callback which starts another advert does not have its new
  // _done wiped afterwards.
  AdDone done = std::move(_done);
  _done = nullptr;
  if (done) done(earned ? AdShowResult::Showed : AdShowResult::CancelledByUser, "");
}

void AdNetworkHelper::ShowFailed() {
  AdDone done = std::move(_done);
  _done = nullptr;
  if (done) done(AdShowResult::Failed, "");
}

}  // namespace ads
