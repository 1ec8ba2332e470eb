#pragma once

// The UI set of one screen orientation: the pop-up banner and the store page, under one root.

#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "promote/promote_banner.h"
#include "promote/promote_store.h"

namespace promote {

class PromoteBridge : public platform::Component {
 public:
  platform::ObjectRef _obj;
  platform::ObjectRef _bannerObj;
  platform::ObjectRef _storeObj;
  platform::ComponentRef<PromoteBanner> _banner;
  platform::ComponentRef<PromoteStore> _store;

  // Hides the banner and the store page.
  void Deactive();
  void ActiveBanner(const BannerInfo& banner);
  void ActiveStore(const BannerInfo& banner, const std::vector<GameInfo>& games);

  static void Describe(platform::TypeBuilder<PromoteBridge>& t) {
    t.Field("_obj", &PromoteBridge::_obj);
    t.Field("_bannerObj", &PromoteBridge::_bannerObj);
    t.Field("_storeObj", &PromoteBridge::_storeObj);
    t.Field("_banner", &PromoteBridge::_banner);
    t.Field("_store", &PromoteBridge::_store);
    t.Operation("Deactive", &PromoteBridge::Deactive);
  }
};

}  // namespace promote
