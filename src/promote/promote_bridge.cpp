/*
 * Switches the banner and the store page of one UI set on and passes the catalogue's data to them.
 * Opening one does not hide the other, so a caller that wants a single view calls Deactive first.
 */
#include "promote/promote_bridge.h"

#include "platform/object.h"
#include "platform/world.h"

namespace promote {

KUCHEH_COMPONENT(PromoteBridge);

void PromoteBridge::Deactive() {
  // The root `_obj` stays as it is; only the two parts under it are hidden.
  if (platform::Object* o = _bannerObj.Get()) o->SetActive(false);
  if (platform::Object* o = _storeObj.Get()) o->SetActive(false);
}

void PromoteBridge::ActiveBanner(const BannerInfo& banner) {
  if (platform::Object* o = _obj.Get()) o->SetActive(true);
  if (platform::Object* o = _bannerObj.Get()) o->SetActive(true);
  if (PromoteBanner* panel = _banner.Get()) panel->ShowBanner(banner, false);
}

void PromoteBridge::ActiveStore(const BannerInfo& banner, const std::vector<GameInfo>& games) {
  if (platform::Object* o = _obj.Get()) o->SetActive(true);
  if (platform::Object* o = _storeObj.Get()) o->SetActive(true);
  if (PromoteStore* store = _store.Get()) store->Active(banner, games);
}

}  // namespace promote
