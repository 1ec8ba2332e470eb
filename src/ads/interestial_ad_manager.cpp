/*
 * Turns one advert request into one adapter call and carries the answer back. ShowAd passes the
 * request through its gates, picks the first fitting adapter in list order and parks the caller's
 * callback in doneMethod_; the adapter's report then returns through _AdDone, which empties that
 * slot before anyone is told. The disable mask and the running flag live in the settings store,
 * while the interval and the last result live in this object.
 */
#include "ads/interestial_ad_manager.h"

#include "ads/ad_timing.h"
#include "core/settings_access.h"
#include "platform/log.h"
#include "platform/world.h"

namespace ads {

KUCHEH_COMPONENT(InterestialAdSystemBase);
KUCHEH_COMPONENT(InterestialAdManager);

namespace {
// The adapters the disable mask reaches (a 31-flag set).
constexpr size_t kMaskedAdapters = 31;
}  // namespace

void InterestialAdManager::Describe(platform::TypeBuilder<InterestialAdManager>& t) {
  t.Field("isTestMode", &InterestialAdManager::isTestMode);
  t.Field("adSystems", &InterestialAdManager::adSystems);
  t.Field("TimingAd", &InterestialAdManager::TimingAd);
  t.Field("TimeToShow", &InterestialAdManager::TimeToShow);
  t.Operation("SetDisabledSystems", &InterestialAdManager::SetDisabledSystems);
}

void InterestialAdManager::OnCreated() {
  Claim();
  Probe("ads.available", [this] { return platform::Json(IsAdAvailable()); });
  // Reads as an empty Json value until a first request has ended, so "no request yet" differs from
  // every result name.
  Probe("ads.lastResult", [this] { return lastResult_ ? platform::Json(AdShowResultName(*lastResult_)) : platform::Json(); });
}

void InterestialAdManager::OnStarted() {
  // The interval is over from the start.
  lastTime = -static_cast<float>(TimeToShow);
  ApplyDisabledMask(core::settings::GetInt(kDisabledKey, 0));
}

// Bit i stands for position i in adSystems, so reordering that list changes which adapter a stored
// mask reaches. Mask 5 (binary 101) switches off adapters 0 and 2 and switches the other masked
// ones back on. Adapters past the limit keep their flag, and ManualEnabled is left alone, so an
// adapter turned off there stays off whatever the mask says.
void InterestialAdManager::ApplyDisabledMask(int32_t mask) {
  const auto bits = static_cast<uint32_t>(mask);
  for (size_t i = 0; i < adSystems.size() && i < kMaskedAdapters; ++i) {
    if (InterestialAdSystemBase* system = adSystems[i].Get()) system->systemEnabled = ((bits >> i) & 1u) == 0;
  }
}

void InterestialAdManager::SetDisabledSystems(int32_t number) {
  core::settings::SetInt(kDisabledKey, number);
  ApplyDisabledMask(number);
}

bool InterestialAdManager::IsAdOnRunning() const { return core::settings::GetInt(kOnRunningKey, 0) == 1; }
void InterestialAdManager::SetIsAdOnRunning(bool running) { core::settings::SetInt(kOnRunningKey, running ? 1 : 0); }

// The bound is inclusive: with lastTime 100 and TimeToShow 300 the interval is over at game time
// 400. With TimingAd off, lastTime has no effect.
bool InterestialAdManager::IntervalOver() const {
  return !TimingAd || world().clock().gameTime() >= static_cast<double>(lastTime) + TimeToShow;
}

bool InterestialAdManager::IsAdAvailable() {
  if (!IntervalOver()) return false;
  for (const auto& ref : adSystems) {
    InterestialAdSystemBase* system = ref.Get();
    if (system && system->IsEnabled() && system->IsAdAvailable()) return true;
  }
  return false;
}

bool InterestialAdManager::IsRewardAdAvailable() {
  if (!IntervalOver()) return false;
  for (const auto& ref : adSystems) {
    InterestialAdSystemBase* system = ref.Get();
    if (system && system->IsEnabled() && system->IsRewardAdAvailable()) return true;
  }
  return false;
}

// A refusal answers the caller inside this call and goes no further: OnAdCompleted is not raised
// and the running flag is not touched. At the daily limit, currentAdPlace and currentAdIsForce
// also keep the values of the request before.
void InterestialAdManager::ShowAd(AdDone doneMethod, const std::string& place, bool isForce) {
  AdTiming* timing = AdTiming::Instance();
  if (timing && !timing->CanPlay()) {
    lastResult_ = AdShowResult::ReachLimit;
    if (doneMethod) doneMethod(AdShowResult::ReachLimit, "");
    return;
  }
  currentAdPlace = place;
  currentAdIsForce = isForce;
  // Forced requests wait for the interval here too, although they do not restart it.
  if (!IsAdAvailable()) {
    lastResult_ = AdShowResult::Failed;
    if (doneMethod) doneMethod(AdShowResult::Failed, "");
    return;
  }
  InterestialAdSystemBase* chosen = nullptr;
  for (const auto& ref : adSystems) {
    InterestialAdSystemBase* system = ref.Get();
    // A rewarded request goes to an adapter with a rewarded advert ready, not merely any advert:
    // one holding only an interstitial would fail it while the next could show it.
    if (system && system->IsEnabled() && (isForce ? system->IsAdAvailable() : system->IsRewardAdAvailable())) {
      chosen = system;
      break;
    }
  }
  if (!chosen) {
    lastResult_ = AdShowResult::Failed;
    if (doneMethod) doneMethod(AdShowResult::Failed, "");
    return;
  }
  // A forced advert does not start the interval again.
  if (!isForce) lastTime = static_cast<float>(world().clock().gameTime());
  // The callback and the running flag are set before the adapter is called because it may report
  // from inside ShowAd. Set afterwards, the flag would stay on after _AdDone had already cleared
  // it.
  doneMethod_ = std::move(doneMethod);
  SetIsAdOnRunning(true);
  // The adapter can hold the callback longer than this manager exists; the watch keeps a late
  // report from reaching a destroyed object.
  std::weak_ptr<const platform::Component> alive = Watch();
  chosen->ShowAd([this, alive](AdShowResult result, const std::string& name) {
    if (!alive.expired()) _AdDone(result, name);
  }, isForce);
}

void InterestialAdManager::_AdDone(AdShowResult result, const std::string& systemName) {
  SetIsAdOnRunning(false);
  lastResult_ = result;
  // Moved out and cleared before the call, so a callback that requests another advert can park a
  // new one without it being wiped here.
  AdDone done = std::move(doneMethod_);
  doneMethod_ = nullptr;
  if (done) done(result, systemName);
  OnAdCompleted.Raise(result, systemName);
  if (Succeeded(result)) {
    if (AdTiming* timing = AdTiming::Instance()) timing->AdPlayed();
  }
}

}  // namespace ads
