#pragma once

// The banner of the promotion catalogue: another title promoted, a coming-soon notice, or a
// free-coin offer. How often it pops up is kept in the save under keys of its own (directly,
// not through the user-data facade): bannerTitle + "showCount" (times shown, over all runs) and
// rewardID + "cla" (1 once its free coins were claimed). The time of the last show lasts for
// the run only.

#include <string>

#include "promote/promote_types.h"

namespace platform {
class SettingsStore;
}

namespace promote {

struct BannerInfo {
  enum class Type { Promote = 0, ComingSoon = 1, FreeCoin = 2 };

  std::string image;     // the pop-up's picture once loaded (a sprite path), else ""
  std::string topImage;  // the store page's strip once loaded, else ""
  std::string bannerTitle;
  std::string bundle;  // the promoted title's package id
  Type bannerType = Type::Promote;
  int repeat = 0;      // at most this many shows over all runs; 0: no limit
  int repeatTime = 0;  // at least this many seconds of game time between shows; 0: none
  std::string bannerDesc;
  std::string buttonText;
  std::string imageUrl_landscape;
  std::string imageUrl_portrait;
  std::string imageUrl_topBanner;
  std::string cafeUrl;
  std::string myketUrl;
  std::string baseUrl;
  int rewardCoin = 0;
  std::string rewardID;
  // Game time of the last show in this run; 0 = never. A show at game time 0 itself counts as
  // one too (`shownThisRun`), so the first frame's pop-up still keeps its distance.
  double LastTimeShowed = 0;
  bool shownThisRun = false;

  // May it pop up now? A free-coin banner not yet claimed always may; otherwise the repeat
  // limit and the distance since the last show decide.
  bool CanShow(const platform::SettingsStore& store, double gameTime) const;
  // Counts a show.
  void SetShow(platform::SettingsStore& store, double gameTime);
  bool IsClaimed(const platform::SettingsStore& store) const;
  void Claim(platform::SettingsStore& store) const;
  int ShowCount(const platform::SettingsStore& store) const;
  void ShowCount(platform::SettingsStore& store, int count) const;
  // The strip's address when `top`, else the pop-up's for the orientation.
  const std::string& getImageUrl(Orientation orientation, bool top) const;

  std::string ShowCountKey() const { return bannerTitle + "showCount"; }
  std::string ClaimKey() const { return rewardID + "cla"; }
};

}  // namespace promote
