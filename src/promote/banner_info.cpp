/*
 * Decides when a promotion banner may pop up and records that it did. CanShow only reads; the
 * caller reports a real show through SetShow, which raises the count kept in the settings store
 * and sets the in-memory time that CanShow compares next time.
 */
#include "promote/banner_info.h"

#include "platform/settings/settings_store.h"

namespace promote {

bool BannerInfo::CanShow(const platform::SettingsStore& store, double gameTime) const {
  if (bannerType == Type::FreeCoin && !IsClaimed(store)) return true;
  // With `repeat` 3, saved counts 0 to 2 pass and 3 stops the banner.
  if (repeat > 0 && ShowCount(store) >= repeat) return false;
  const bool shownBefore = shownThisRun || LastTimeShowed != 0;
  // With `repeatTime` 60 and a last show at 100, 159 is refused and 160 passes.
  if (shownBefore && repeatTime != 0 && gameTime < LastTimeShowed + repeatTime) return false;
  return true;
}

void BannerInfo::SetShow(platform::SettingsStore& store, double gameTime) {
  // Saturates: a banner without a limit shown for years must not wrap round to a negative count.
  const int count = ShowCount(store);
  if (count < INT32_MAX) ShowCount(store, count + 1);
  LastTimeShowed = gameTime;
  shownThisRun = true;
}

// A key not yet saved reads as 0, so unclaimed. Banners sharing a rewardID share the claim.
bool BannerInfo::IsClaimed(const platform::SettingsStore& store) const { return store.GetInt(ClaimKey(), 0) == 1; }
void BannerInfo::Claim(platform::SettingsStore& store) const { store.SetInt(ClaimKey(), 1); }
int BannerInfo::ShowCount(const platform::SettingsStore& store) const { return store.GetInt(ShowCountKey(), 0); }
void BannerInfo::ShowCount(platform::SettingsStore& store, int count) const { store.SetInt(ShowCountKey(), count); }

const std::string& BannerInfo::getImageUrl(Orientation orientation, bool top) const {
  if (top) return imageUrl_topBanner;
  return orientation == Orientation::Landscape ? imageUrl_landscape : imageUrl_portrait;
}

}  // namespace promote
