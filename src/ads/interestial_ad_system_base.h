#pragma once

// One advertising network's adapter, as the advert manager sees it: whether an advert can be
// shown now, and showing one. `isForce` picks the forced (interstitial) placement, else the
// rewarded one. `done` hears how it ended, once, with the adapter's name (empty for ours).

#include <functional>
#include <string>

#include "ads/ad_show_result.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace ads {

using AdDone = std::function<void(AdShowResult, const std::string&)>;

class InterestialAdSystemBase : public platform::Component {
 public:
  std::string systemName;
  bool ManualEnabled = true;
  bool systemEnabled = true;
  bool isAvailable = false;  // not used

  // An advert of either kind can be shown now.
  virtual bool IsAdAvailable() = 0;
  virtual bool IsRewardAdAvailable() = 0;
  virtual void ShowAd(AdDone done, bool isForce) = 0;

  bool IsEnabled() const { return ManualEnabled && systemEnabled; }

  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("systemName", &InterestialAdSystemBase::systemName);
    t.Field("ManualEnabled", &InterestialAdSystemBase::ManualEnabled);
  }
  static void Describe(platform::TypeBuilder<InterestialAdSystemBase>& t) { DescribeBase(t); }
};

}  // namespace ads
