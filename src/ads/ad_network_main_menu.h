#pragma once

// The menu's native advert: a button with the advert's headline and icon, hidden until the
// network has one (and left hidden when it has none); a tap records the click with the network,
// which opens what it advertises.

#include <cstdint>
#include <memory>
#include <string>

#include "core/target_store.h"
#include "platform/ads/ad_network.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/text.h"

namespace ads {

class AdNetworkMainMenu : public platform::Component {
 public:
  std::string HamsanAdID;
  std::unique_ptr<platform::ads::NativeAdvert> HamsanAd;
  platform::ObjectRef HamsanButtonObj;
  platform::ComponentRef<platform::Text> HamsanButtonText;
  platform::ComponentRef<platform::Image> HamsanButtonImage;
  platform::ComponentRef<platform::UiRect> hamsanRect;
  int32_t LetterSize = 20;
  std::string tempText;

  void OnHamsanClick();

  void OnStarted() override;

  static void Describe(platform::TypeBuilder<AdNetworkMainMenu>& t);

 private:
  void Loaded();
};

// A panel for another game of the studio: hidden at first, its content shown two seconds later;
// its download button opens the game's page in the store this build is made for.
class AnotherGameAd : public platform::Component {
 public:
  platform::ObjectRef _obj;
  platform::ObjectRef _item;
  std::string MyketLink;
  std::string CafeLink;

  void Active();
  void Deactive();
  void Download();
  bool shown() const;
  // The other game's page in `store`'s app.
  const std::string& LinkFor(core::TargetStore store) const;

  void OnStarted() override;

  static void Describe(platform::TypeBuilder<AnotherGameAd>& t);
};

}  // namespace ads
