#pragma once

// The main menu scene's controller. Two rooms: the first screen (the title; a tap goes on) and
// the second room, from which the player plays or continues the story, opens the episode list
// and the options page. Switching rooms shows the target room, hides the other and lets the
// menu's animator ("Go": false first screen, true second room) fade the new one in.
//
// The store and pack buttons open the currency shop (on its coin and special-offer tabs); the
// coin boards stay shown under it. The offline worker's button shows while no worker is hired
// and opens the hire page (economy/offline_worker.h); a hire there ends with a notice. The
// maker's other games without a link for the target store are not shown: the scene authors
// them switched off, so nothing on screen does nothing. The promotion store's button appears once the promotion is ready, and the banner
// pops up then when its show rules allow; a free-coin banner's reward goes to the balance. The
// banner is a card over the whole screen that Escape closes, and it never lies over a page the
// player opened (the episodes, the options, the credits, the gift phone and its gifts, the
// promotion's store): ready while one is open, it waits until the last one closes, and a page
// that opens over it (a script's doing) sends it away.
//
// The cross-promotion panel for another of the studio's games (ads::AnotherGameAd) is a quiet
// card in the room's lower right corner, across from the native advert's chip: it shows only in
// the second room, never together with the promotion banner (the banner comes first: the panel
// waits until it is closed) nor over a page, and once its close button (the panel's own Deactive)
// is pressed it stays away until the menu is opened again.
//
// The gift phone's button shows while the backend's gift switches have "GiftPhone" on; the
// gifts collected on the phone are granted here: coins (category -1) and gems (-2), the item
// number being the amount; 702 and 703 hire the offline worker 0 or 1 (and hide its button).

#include <string>

#include "core/scene_controller.h"
#include "core/target_store.h"
#include "economy/currency_shop_tab.h"
#include "menu/credits_window.h"
#include "menu/menu_options.h"
#include "menu/menu_select_episode.h"
#include "platform/animation/animator.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"

namespace ads {
class AnotherGameAd;
}
namespace promote {
class PromoteBanner;
}
namespace platform {
class Object;
}

namespace menu {

class Menu : public core::SceneController, public platform::Singleton<Menu> {
 public:
  platform::ComponentRef<Menu_Options> _options;
  platform::ComponentRef<CreditsWindow> _credits;
  platform::ComponentRef<platform::Animator> baseAnimator;
  platform::ObjectRef _offlineWorkerButton;
  platform::ObjectRef _odButton;
  platform::ComponentRef<Menu_SelectEpisode> _selectEpisode;
  std::string OtherGame1_CafeBazaarLink;
  std::string OtherGame1_MyketLink;
  std::string OtherGame2_CafeBazaarLink;
  std::string OtherGame2_MyketLink;
  platform::ObjectRef _narvAdButtonObj;
  // The two rooms' roots, and the buttons of the other games (hidden without a link).
  platform::ObjectRef _firstRoom;
  platform::ObjectRef _secondRoom;
  platform::ObjectRef _otherGame1Button;
  platform::ObjectRef _otherGame2Button;
  // Shows the coin and gem boards while it is on: on in the second room while no page covers it.
  platform::ObjectRef _coinBoards;
  platform::ObjectRef _phoneButton;
  platform::ComponentRef<ads::AnotherGameAd> _anotherGame;

  void Start() override;
  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

  void OnPlayClick();
  void OnFirstScreenClick();
  void OnBackToFirstScreenClick();
  void OnPhoneClick();
  void OnOptionClick();
  void ShowCredits();
  void OnStoreClick();
  void OnPackClick();
  void OnClickOfflineWorker();
  void RefreshDazovuvButton();
  void OnNarvAdClick();
  void OnOtherGame1Click();
  void OnOtherGame2Click();
  void AddCoin();
  // What a gift collected on the phone gives.
  static void GrantGift(int category, int item);

  bool InSecondRoom() const { return second_; }
  // The link of a game for a store: the CafeBazaar one for CafeBazaar, the Myket one otherwise.
  static const std::string& LinkFor(core::TargetStore store, const std::string& cafeBazaar, const std::string& myket);

  static void Describe(platform::TypeBuilder<Menu>& t);

 private:
  void setRoom(bool second);
  void ShowPromotionWhenReady();
  void ShowPromotion();
  void CloseBanner();
  promote::PromoteBanner* BannerCard() const;
  void RefreshPhoneButton();
  void OpenOtherGame(const std::string& cafeBazaar, const std::string& myket);
  // `exceptShop`: the currency shop's window does not count.
  bool AnyPageOpen(bool exceptShop = false) const;
  static bool IsShopPage(const platform::Object& page);
  void OpenShop(economy::CurrencyShopTab tab);
  bool second_ = false;
  void RefreshAnotherGame(bool pageOpen);
  bool anotherGameShown_ = false;   // the menu has it shown
  bool anotherGameClosed_ = false;  // closed by the player (its Deactive) for this visit of the menu
  bool bannerWaiting_ = false;  // the promotion is ready, the banner waits for the pages to close
};

}  // namespace menu
